// The texts a user types: the viewer's command line, the entry of the address
// box, and the arguments of quarnel-listing (the input split at zero bytes);
// and the same bytes as quarnel-listing prints them, in UTF-8.
//
// Held to the rules as a user can check them: an odd number of quotes gives
// OddQuotes and nothing else does; the arguments, put back together, are the
// command line without its quotes and without the blanks that separate them;
// the address box accepts exactly the entries of at most four hex digits
// after trailing blanks, and says so in its own error box otherwise.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/listing_options.h"
#include "fuzz_check.h"
#include "shell/address_box.h"
#include "shell/cp1252.h"
#include "shell/startup.h"
#include "support/fake_window.h"

namespace quarnel {
namespace {

constexpr int kArgumentsLooked = 48;

// The command line without quotes and without the blanks outside quoted
// stretches; tabs count as blanks.
std::string ArgumentCharacters(std::string_view line) {
  std::string kept;
  bool quoted = false;
  for (const char c : line) {
    const char blank = c == '\t' ? ' ' : c;
    if (blank == '"') {
      quoted = !quoted;
    } else if (blank != ' ' || quoted) {
      kept.push_back(blank);
    }
  }
  return kept;
}

void CheckCommandLine(std::string_view line) {
  std::size_t quotes = 0;
  for (const char c : line) quotes += c == '"';
  if (quotes % 2 != 0) {
    for (int n = 0; n < 3; ++n) FUZZ_CHECK(FetchArgument(line, n) == (FetchResult{FetchCode::OddQuotes, {}}));
    return;
  }
  const std::string expected = ArgumentCharacters(line);
  std::string joined;
  bool ended = false;
  for (int n = 0; n < kArgumentsLooked; ++n) {
    const FetchResult result = FetchArgument(line, n);
    FUZZ_CHECK(result.code == FetchCode::Found || result.code == FetchCode::TooFewArguments ||
               result.code == FetchCode::EmptyArgument);
    if (ended) FUZZ_CHECK(result.code == FetchCode::TooFewArguments);  // no argument follows a missing one
    if (result.code == FetchCode::TooFewArguments) {
      ended = true;
      FUZZ_CHECK(result.argument.empty());
      continue;
    }
    FUZZ_CHECK((result.code == FetchCode::EmptyArgument) == result.argument.empty());
    FUZZ_CHECK(result.argument.find('"') == std::string::npos && result.argument.find('\t') == std::string::npos);
    joined += result.argument;
  }
  FUZZ_CHECK(ended ? joined == expected : expected.compare(0, joined.size(), joined) == 0);
  FUZZ_CHECK(FetchArgument(line, -1).code == FetchCode::TooFewArguments);
}

// The entry's value by the rule, or nothing for an entry the box refuses.
std::optional<std::uint16_t> HexValueByTheRule(std::string_view entry) {
  std::string_view digits = entry.substr(0, 4);
  while (!digits.empty() && static_cast<std::uint8_t>(digits.back()) <= 0x20) digits.remove_suffix(1);
  std::uint32_t value = 0;
  for (const char c : digits) {
    if (c >= '0' && c <= '9') {
      value = value * 16 + static_cast<std::uint32_t>(c - '0');
    } else if (c >= 'A' && c <= 'F') {
      value = value * 16 + static_cast<std::uint32_t>(c - 'A' + 10);
    } else {
      return std::nullopt;
    }
  }
  return static_cast<std::uint16_t>(value);
}

void CheckAddressEntry(std::string_view field) {
  testing::FakeWindow window;
  AddressBox box(window);
  const std::string_view entry = field.substr(0, field.find('\0'));
  const AddressBox::Outcome outcome = box.OnOk(field);
  if (entry.empty()) {
    FUZZ_CHECK(outcome == AddressBox::Outcome::StayOpen && box.Result() == -1 && window.messages.empty());
    return;
  }
  const std::optional<std::uint16_t> expected = HexValueByTheRule(entry);
  if (expected) {
    FUZZ_CHECK(outcome == AddressBox::Outcome::Accept && box.Result() == *expected && window.messages.empty());
  } else {
    FUZZ_CHECK(outcome == AddressBox::Outcome::SelectEntry && box.Result() == -1);
    FUZZ_CHECK(window.messages.size() == 1 && window.messages[0].caption == "Fehler" &&
               window.messages[0].owner == MessageOwner::AddressBox);
  }
  FUZZ_CHECK(ReadHexAddress(entry) == expected);
}

void CheckListingArguments(std::string_view input) {
  std::vector<std::string> args;
  for (std::size_t start = 0;;) {
    const std::size_t zero = input.find('\0', start);
    args.emplace_back(input.substr(start, zero - start));
    if (zero == std::string_view::npos) break;
    start = zero + 1;
  }
  const ParsedOptions parsed = ParseListingOptions(args);
  FUZZ_CHECK(parsed.options.has_value() != !parsed.error.empty());
  for (int n = 0; n < 4; ++n) {
    const FetchResult result = FetchArgumentFromArgv(args, n);
    if (static_cast<std::size_t>(n) >= args.size()) {
      FUZZ_CHECK(result.code == FetchCode::TooFewArguments);
    } else {
      FUZZ_CHECK(result.code ==
                 (args[static_cast<std::size_t>(n)].empty() ? FetchCode::EmptyArgument : FetchCode::Found));
    }
  }
  for (const std::string& arg : args) {
    const std::optional<std::uint16_t> address = ParseAddressOption(arg);
    bool hex = !arg.empty() && arg.size() <= 4;
    for (const char c : arg) {
      hex = hex && ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'));
    }
    FUZZ_CHECK(address.has_value() == hex);
  }
}

// What quarnel-listing prints: each byte as its Windows-1252 character in
// UTF-8, encoded here one code point at a time.
void CheckUtf8(std::string_view bytes) {
  std::string expected;
  for (const char c : bytes) {
    const char32_t code = Cp1252CodePoint(static_cast<unsigned char>(c));
    if (code < 0x80) {
      expected.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
      expected.push_back(static_cast<char>(0xC0 | code >> 6));
      expected.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
      expected.push_back(static_cast<char>(0xE0 | code >> 12));
      expected.push_back(static_cast<char>(0x80 | (code >> 6 & 0x3F)));
      expected.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
  }
  std::string appended = "x";
  AppendCp1252AsUtf8(appended, bytes);
  FUZZ_CHECK(appended == "x" + expected);
}

}  // namespace
}  // namespace quarnel

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  quarnel::CheckCommandLine(input);
  quarnel::CheckAddressEntry(input);
  quarnel::CheckListingArguments(input);
  quarnel::CheckUtf8(input);
  return 0;
}
