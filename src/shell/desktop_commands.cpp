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
  request.slashedZero = ConvertChar('0', UmlautsInForce(state)) != '0';
  return request;
}

void FindInShownListing(ViewState& state, DesktopWindowPort& desktop, FindSession& session, FindDirection direction) {
  FindBarEntry entry = desktop.ReadFindBar();
  if (!entry.shown || (entry.textFits && entry.text.empty())) {
    desktop.OpenFindBar();
    if (entry.textFits && entry.text.empty()) {
      desktop.SetFindNote({});
      return;
    }
  }
  std::optional<FindHit> hit;
  if (entry.textFits) {
    const std::optional<std::size_t> current =
        state.Lines.SelectedLine() >= 0 ? std::optional<std::size_t>(state.Lines.SelectedLine()) : std::nullopt;
    hit = session.Search(state.Lines, FindRequestFor(state, entry, direction), current);
  }
  desktop.SetFindNote(FindNote(hit, direction));
  if (!hit) return;
  state.Lines.SelectLine(static_cast<int>(hit->line));
  desktop.ShowHit(hit->line);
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
