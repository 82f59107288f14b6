// The address box "INPUTBOX": its decisions, apart from its drawing. The front
// end runs the dialog and asks this object what to do at each step.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "shell/window_port.h"

namespace quarnel {

// Reads an entry of at most four characters: trailing blanks and controls are
// dropped, zeros put in front, then only 0-9 and A-F are accepted.
[[nodiscard]] std::optional<std::uint16_t> ReadHexAddress(std::string_view entry);

// The end code of an address box that was not confirmed.
inline constexpr std::int32_t kAddressBoxCancelled = -1;

class AddressBox {
 public:
  struct Setup {
    std::string caption;  // "HEX-Anfangsadresse setzen:"
    std::string preset;   // "E000", selected
    int maxLength = 4;
    bool upperCase = true;  // typed letters become capitals
  };
  enum class Outcome {
    Accept,       // end the box; Result() holds the value
    StayOpen,     // nothing happens (an empty entry)
    SelectEntry,  // the error box has been shown: focus the field and select its whole text
  };

  explicit AddressBox(WindowPort& window) : window_(window) {}
  // A box of its own caption and preset: the entry to add, the address to go to.
  AddressBox(WindowPort& window, Setup setup) : window_(window), setup_(std::move(setup)) {}

  Setup OnOpen() const;
  // OK (button 1030, or Enter) with the field's current text.
  Outcome OnOk(std::string_view fieldText);
  // "&abbrechen" (button 1000) or any other end of the box.
  void OnCancel() { result_ = kAddressBoxCancelled; }
  // The end code of the box: 0 to FFFFh once accepted, else kAddressBoxCancelled.
  [[nodiscard]] std::int32_t Result() const { return result_; }

 private:
  WindowPort& window_;
  std::optional<Setup> setup_;
  std::int32_t result_ = kAddressBoxCancelled;
};

// Runs the address box through the window: the confirmed address, or nothing
// when the box ended any other way.
[[nodiscard]] std::optional<std::uint16_t> AskHexAddress(WindowPort& window);
// The same under another caption, with another preset.
[[nodiscard]] std::optional<std::uint16_t> AskHexAddress(WindowPort& window, const std::string& caption,
                                                         const std::string& preset);

}  // namespace quarnel
