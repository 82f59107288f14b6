/*
 * Carries out the desktop viewers' commands through the DesktopWindowPort and ViewState handed in,
 * and keeps no state of its own. A search takes two steps: ReadyFindBar yields the bar's entry or
 * nothing, and FindText turns that entry into a request for the caller's FindSession, which
 * remembers the last search.
 */
#include "shell/desktop_commands.h"

#include "core/char_convert.h"
#include "shell/commands.h"
#include "shell/copy_lines.h"
#include "shell/window_section.h"

namespace quarnel {

FindRequest FindRequestFor(const ViewState& state, const FindBarEntry& entry, FindDirection direction) {
  FindRequest request;
  request.text = entry.text;
  request.matchCase = entry.matchCase;
  request.direction = direction;
  // Asks the conversion itself whether a 0 changes, so no list of modes is needed here.
  request.slashedZero = ConvertChar('0', UmlautsInForce(state)) != '0';
  return request;
}

std::optional<FindBarEntry> ReadyFindBar(DesktopWindowPort& desktop) {
  FindBarEntry entry = desktop.ReadFindBar();
  // A text that does not fit counts as present, even if `text` is empty, so it goes on to FindText
  // and ends as not found.
  const bool empty = entry.textFits && entry.text.empty();
  if (entry.shown && !empty) return entry;
  desktop.OpenFindBar();
  if (!empty) return entry;
  desktop.SetFindNote({});
  return std::nullopt;
}

std::optional<FindHit> FindText(const ViewState& state, const FindBarEntry& entry, FindSession& session,
                                FindDirection direction) {
  // A text with a character no listing line can hold is simply not found.
  if (!entry.textFits) return std::nullopt;
  // A negative line means no selection; cast unchecked, -1 would become a huge index.
  const int selected = state.Lines.SelectedLine();
  const std::optional<std::size_t> current =
      selected >= 0 ? std::optional<std::size_t>(static_cast<std::size_t>(selected)) : std::nullopt;
  return session.Search(state.Lines, FindRequestFor(state, entry, direction), current);
}

void CopySelectedLines(const ViewState& state, DesktopWindowPort& desktop) {
  std::vector<int> rows = desktop.SelectedRows();
  if (rows.empty() && state.Lines.SelectedLine() >= 0) rows.push_back(state.Lines.SelectedLine());
  const std::string text = CopyLines(state.Lines, std::move(rows));
  if (!text.empty()) desktop.PutOnClipboard(text);
}

void ZoomList(DesktopWindowPort& desktop, int id) {
  switch (id) {
    case command::ZoomIn: desktop.SetZoom(ZoomIn(desktop.Zoom())); break;
    case command::ZoomOut: desktop.SetZoom(ZoomOut(desktop.Zoom())); break;
    case command::ZoomReset: desktop.SetZoom(kDefaultZoom); break;
    default: break;
  }
}

}  // namespace quarnel
