#include "shell/address_box.h"

#include "core/number_format.h"
#include "core/text_routines.h"

namespace quarnel {
namespace {

constexpr std::size_t kAddressDigits = 4;
constexpr char kAddressCaption[] = "HEX-Anfangsadresse setzen:";
constexpr char kAddressPreset[] = "E000";
constexpr char kBadAddressText[] = "Korrekten HEX-Wert 4-stellig eintragen.";
constexpr char kBadAddressCaption[] = "Fehler";

// Only capitals count: the field turns typed letters into capitals, so a
// small letter can only arrive pasted, and is refused like any other byte.
bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }

}  // namespace

std::optional<std::uint16_t> ReadHexAddress(std::string_view entry) {
  std::string digits(TrimRight(entry.substr(0, kAddressDigits)));
  digits.insert(0, kAddressDigits - digits.size(), '0');
  for (const char c : digits) {
    if (!IsHexDigit(c)) return std::nullopt;
  }
  return static_cast<std::uint16_t>(ParseHex(digits));
}

AddressBox::Setup AddressBox::OnOpen() const {
  if (setup_) return *setup_;
  return Setup{kAddressCaption, kAddressPreset, static_cast<int>(kAddressDigits), true};
}

AddressBox::Outcome AddressBox::OnOk(std::string_view fieldText) {
  // The field holds a zero-terminated text; nothing after a zero byte was typed.
  const std::string_view entry = fieldText.substr(0, TextLength(fieldText));
  if (entry.empty()) return Outcome::StayOpen;
  if (const std::optional<std::uint16_t> value = ReadHexAddress(entry)) {
    result_ = *value;
    return Outcome::Accept;
  }
  window_.ShowMessage({kBadAddressText, kBadAddressCaption, MessageButtons::Ok, MessageOwner::AddressBox});
  return Outcome::SelectEntry;
}

std::optional<std::uint16_t> AskHexAddress(WindowPort& window) { return AskHexAddress(window, {}, {}); }

std::optional<std::uint16_t> AskHexAddress(WindowPort& window, const std::string& caption, const std::string& preset) {
  AddressBox box = caption.empty() ? AddressBox(window)
                                   : AddressBox(window, {caption, preset, static_cast<int>(kAddressDigits), true});
  const std::int32_t result = window.RunAddressBox(box);
  // Whatever the front end answers, only a value the box itself accepted counts.
  if (result != box.Result() || result == kAddressBoxCancelled) return std::nullopt;
  return static_cast<std::uint16_t>(result);
}

}  // namespace quarnel
