/*
 * Checks how a typed hex address is read, on three levels: the bare parsing of an entry, the box
 * driven by hand through its open, OK and cancel calls, and the full question asked through a fake
 * window. The fake window types a scripted list of entries into the box, and running out of
 * entries counts as a cancel. Throughout, the box's result stays at the cancelled value until an
 * entry is accepted.
 */
#include "shell/address_box.h"

#include <gtest/gtest.h>

#include "support/fake_window.h"

namespace quarnel {
namespace {

// Compared as a whole, so a wrong owner fails as well: the message has to belong to the address
// box and not to the main window.
const MessageBoxRequest kBadEntryBox{"Korrekten HEX-Wert 4-stellig eintragen.", "Fehler", MessageButtons::Ok,
                                     MessageOwner::AddressBox};

// A value of nullopt means that the entry is refused.
struct EntryCase {
  const char* name;
  std::string entry;
  std::optional<std::uint16_t> value;
};

class ReadHexAddressTest : public ::testing::TestWithParam<EntryCase> {};

TEST_P(ReadHexAddressTest, ReadsTheEntry) {
  EXPECT_EQ(ReadHexAddress(GetParam().entry), GetParam().value) << "entry \"" << GetParam().entry << "\"";
}

// Blanks and tabs are dropped at the end only, and no more than four characters are read: "12345"
// gives 1234h, and the X in "ABCDX" is never looked at. Four blanks shrink to nothing and give 0,
// whereas an entry that is empty from the start does not get past OnOk.
INSTANTIATE_TEST_SUITE_P(
    Entries, ReadHexAddressTest,
    ::testing::Values(
        EntryCase{"Preset", "E000", 0xE000}, EntryCase{"TwoCapitals", "FF", 0x00FF}, EntryCase{"OneDigit", "1", 0x0001},
        EntryCase{"TrailingBlankDropped", "12 ", 0x0012}, EntryCase{"TrailingTabDropped", "1\t", 0x0001},
        EntryCase{"LeadingBlankRefused", " 12", std::nullopt}, EntryCase{"BlanksOnlyGiveZero", "    ", 0x0000},
        EntryCase{"BlankInsideRefused", "1 2", std::nullopt}, EntryCase{"LetterBeyondFRefused", "G000", std::nullopt},
        EntryCase{"SmallLettersRefused", "ff", std::nullopt}, EntryCase{"SignRefused", "-1", std::nullopt},
        EntryCase{"Highest", "FFFF", 0xFFFF}, EntryCase{"OnlyFourCharactersRead", "12345", 0x1234},
        EntryCase{"FifthCharacterNotChecked", "ABCDX", 0xABCD}),
    [](const ::testing::TestParamInfo<EntryCase>& row) { return std::string(row.param.name); });

// The window is declared first because the box is constructed from it, and members are initialised
// in the order of their declaration.
struct AddressBoxFixture : ::testing::Test {
  testing::FakeWindow window;
  AddressBox box{window};
};

TEST_F(AddressBoxFixture, OpensWithCaptionPresetAndFourCapitals) {
  const AddressBox::Setup setup = box.OnOpen();
  EXPECT_EQ(setup.caption, "HEX-Anfangsadresse setzen:");
  EXPECT_EQ(setup.preset, "E000");
  EXPECT_EQ(setup.maxLength, 4);
  EXPECT_TRUE(setup.upperCase);
  EXPECT_EQ(box.Result(), kAddressBoxCancelled);
}

TEST_F(AddressBoxFixture, EmptyEntryStaysOpenWithoutMessage) {
  EXPECT_EQ(box.OnOk(""), AddressBox::Outcome::StayOpen);
  // The length 3 keeps the zero byte in the string. The literal is split because "\012" would be
  // read as one octal escape, a line feed, instead of a zero byte followed by "12".
  EXPECT_EQ(box.OnOk(std::string("\0"
                                 "12",
                                 3)),
            AddressBox::Outcome::StayOpen)
      << "nothing before the zero byte";
  EXPECT_TRUE(window.messages.empty());
  EXPECT_EQ(box.Result(), kAddressBoxCancelled);
}

TEST_F(AddressBoxFixture, InvalidEntryShowsTheErrorOwnedByTheBoxAndAsksForSelection) {
  EXPECT_EQ(box.OnOk("G000"), AddressBox::Outcome::SelectEntry);
  ASSERT_EQ(window.messages.size(), 1u);
  EXPECT_EQ(window.messages[0], kBadEntryBox);
  EXPECT_EQ(box.Result(), kAddressBoxCancelled);
}

TEST_F(AddressBoxFixture, ValidEntryIsAcceptedAfterARefusedOne) {
  // A refusal leaves the box usable: the next entry is judged on its own, and the message count
  // stays at the one from here.
  EXPECT_EQ(box.OnOk(" 12"), AddressBox::Outcome::SelectEntry);
  EXPECT_EQ(box.OnOk("12 "), AddressBox::Outcome::Accept);
  EXPECT_EQ(box.Result(), 0x0012);
  EXPECT_EQ(window.messages.size(), 1u);
}

TEST_F(AddressBoxFixture, CancelLeavesMinusOne) {
  box.OnCancel();
  EXPECT_EQ(box.Result(), kAddressBoxCancelled);
}

TEST(AskHexAddress, PresetConfirmedGivesE000) {
  testing::FakeWindow window;
  window.TypeIntoAddressBox({"E000"});
  EXPECT_EQ(AskHexAddress(window), 0xE000);
  ASSERT_EQ(window.addressBoxSetups.size(), 1u);
  EXPECT_EQ(window.addressBoxSetups[0].caption, "HEX-Anfangsadresse setzen:");
}

TEST(AskHexAddress, StaysOpenThroughEmptyAndInvalidEntries) {
  testing::FakeWindow window;
  // The empty entry passes silently, G000 brings the single message, and 1 is accepted as 0001h.
  // The outcomes recorded below show that one box took all three.
  window.TypeIntoAddressBox({"", "G000", "1"});
  EXPECT_EQ(AskHexAddress(window), 0x0001);
  EXPECT_EQ(window.addressOutcomes,
            (std::vector<AddressBox::Outcome>{AddressBox::Outcome::StayOpen, AddressBox::Outcome::SelectEntry,
                                              AddressBox::Outcome::Accept}));
  ASSERT_EQ(window.messages.size(), 1u);
  EXPECT_EQ(window.messages[0], kBadEntryBox);
}

TEST(AskHexAddress, CancelGivesNoAddressEvenAfterARefusedEntry) {
  testing::FakeWindow window;
  // The script ends after the refused entry, so the box is cancelled and the refused text does not
  // leak into the answer. The second question is cancelled without any entry.
  window.TypeIntoAddressBox({"G000"});
  EXPECT_EQ(AskHexAddress(window), std::nullopt);
  window.TypeIntoAddressBox({});
  EXPECT_EQ(AskHexAddress(window), std::nullopt);
}

}  // namespace
}  // namespace quarnel
