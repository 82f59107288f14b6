// The window's parts below the commands: its layout in dialog units, the list
// model, the pictures, the list's colours and fonts, and how the dialogs are
// made from the shell's requests.
#include <QFileDialog>
#include <QFontInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>

#include "qt/button_pictures.h"
#include "qt/colour_ref.h"
#include "qt/dialog_units.h"
#include "qt/dialogs.h"
#include "qt/fonts.h"
#include "qt/german_qt_texts.h"
#include "qt/listing_model.h"
#include "shell/commands.h"
#include "viewer_fixture.h"

namespace quarnel::qt::testing {
namespace {

namespace cmd = ::quarnel::command;

// With a base of 8 by 16, x and width are multiplied by 8 / 4 and y and height by 16 / 8: 4 gives
// 8, 330 gives 660, 30 gives 60 and 220 gives 440. These divide evenly and say nothing about
// rounding.
TEST(QtDialogUnits, AQuarterCharacterAcrossAndAnEighthDownRoundedToTheNearestPixel) {
  const DialogBaseUnits base{8, 16};
  EXPECT_EQ(ToPixels({4, 30, 330, 220}, base), (DialogRect{8, 60, 660, 440}));
  // A base of 7 by 13 leaves remainders and so tells rounding from cutting off: 1 * 7 / 4 is 1.75,
  // which has to become 2 and not 1, while 5 * 13 / 8 is 8.125 and has to stay 8.
  const DialogBaseUnits odd{7, 13};
  EXPECT_EQ(DialogUnitsToPixelsX(2, odd), 4);    // 3.5 rounds up
  EXPECT_EQ(DialogUnitsToPixelsX(1, odd), 2);    // 1.75
  EXPECT_EQ(DialogUnitsToPixelsY(5, odd), 8);    // 8.125
  EXPECT_EQ(DialogUnitsToPixelsY(12, odd), 20);  // 19.5 rounds up
}

// For the tests that need a running viewer. The plain TEST cases in between build the one part
// they check without starting the app.
class QtWindowParts : public ViewerFixture {};

TEST_F(QtWindowParts, ControlsSitWhereTheTemplatePutsThemForTheWindowsFont) {
  Start(CopySample());
  const QFontMetrics metrics(ViewerFont());
  // Taken from the same font the window uses, so the expected pixels follow whatever font the
  // machine supplies instead of being fixed numbers.
  const DialogBaseUnits base{metrics.averageCharWidth(), metrics.height()};
  const auto place = [](const QWidget& widget) {
    const QRect r = widget.geometry();
    return DialogRect{r.x(), r.y(), r.width(), r.height()};
  };
  const DialogRect client = ToPixels({0, 0, 340, 300}, base);
  EXPECT_EQ(Window().centralWidget()->size(), QSize(client.width, client.height));  // below the menu bar
  EXPECT_EQ(place(Window().List()), ToPixels({4, 30, 330, 220}, base));
  EXPECT_EQ(place(Window().Button(cmd::Open)), ToPixels({5, 2, 15, 18}, base));
  EXPECT_EQ(place(Window().Button(cmd::Quit)), ToPixels({50, 2, 15, 18}, base));
  EXPECT_EQ(place(Window().Field(StatusField::FileName)), ToPixels({5, 272, 280, 12}, base));
  EXPECT_EQ(place(Window().Field(StatusField::LineCount)), ToPixels({285, 272, 50, 12}, base));
  EXPECT_EQ(Window().Field(StatusField::FileName).frameShape(), QFrame::Box);
  EXPECT_EQ(Window().Field(StatusField::KindLine).frameShape(), QFrame::NoFrame);
  // The template's size is where the window opens and the smallest it gets; it can grow.
  EXPECT_EQ(Window().minimumSizeHint(), Window().size());
  // Equal sizes would mean a window of fixed size.
  EXPECT_NE(Window().minimumSize(), Window().maximumSize());
}

TEST_F(QtWindowParts, ButtonsCarryTheirTooltipsAndPicturesAndTakeTheFocusInTemplateOrder) {
  Start(CopySample());
  EXPECT_EQ(Window().Button(cmd::Open).toolTip(), QStringLiteral(u"Datei \u00F6ffnen"));
  EXPECT_EQ(Window().Button(cmd::Save).toolTip(), QStringLiteral("Ansicht Speichern als ASCII-Text"));
  EXPECT_EQ(Window().Button(cmd::Print).toolTip(), QStringLiteral("Drucken"));
  EXPECT_EQ(Window().Button(cmd::Quit).toolTip(), QStringLiteral("Programm beenden"));
  EXPECT_EQ(Window().Button(cmd::Open).iconSize(), QSize(25, 25));
  EXPECT_TRUE(Window().Button(cmd::Open).hasFocus());
  // Follows the Tab order link by link, Open to Save to Print to Quit, so a control slipped in
  // between two buttons breaks the test.
  EXPECT_EQ(Window().Button(cmd::Open).nextInFocusChain(), &Window().Button(cmd::Save));
  EXPECT_EQ(Window().Button(cmd::Save).nextInFocusChain(), &Window().Button(cmd::Print));
  EXPECT_EQ(Window().Button(cmd::Print).nextInFocusChain(), &Window().Button(cmd::Quit));
}

TEST(QtButtonPictures, OurOwnAreFourDifferent25PixelPicturesOnLightGrey) {
  std::vector<QImage> pictures;
  for (int id : {cmd::Quit, cmd::Print, cmd::Open, cmd::Save}) {
    const QImage image = DrawButtonPicture(id).toImage();
    ASSERT_EQ(image.size(), QSize(25, 25)) << id;
    EXPECT_EQ(image.pixelColor(0, 0), QColor(0xC0, 0xC0, 0xC0)) << id;
    // Compares with the pictures already collected, so the four make six pairs and a picture used
    // twice is found whichever two buttons share it.
    for (const QImage& other : pictures) EXPECT_NE(image, other) << id;
    pictures.push_back(image);
  }
  // A command without a button picture gives a null pixmap, not a blank grey one.
  EXPECT_TRUE(DrawButtonPicture(cmd::Info).isNull());
}

TEST_F(QtWindowParts, ListIsFixedPitchTenPointWithUniformRowsAndAlwaysAScrollBar) {
  Start(CopySample());
  // QFontInfo tells which font was really matched, where the QFont itself would only repeat what
  // was asked for.
  const QFontInfo font(Window().List().font());
  EXPECT_TRUE(font.fixedPitch()) << font.family().toStdString();
  EXPECT_EQ(font.pointSize(), 10);
  EXPECT_TRUE(Window().List().uniformItemSizes());
  EXPECT_EQ(Window().List().verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
}

TEST_F(QtWindowParts, ListColoursComeFromThePreferenceFile) {
  // Has to be written before Start, which reads it. 255 is 0x0000FF. 8421376 is 0x808000, so blue
  // and green are 80h and red is 0.
  WriteFile("config/quarnel/quarnel.INI", "[Prefs]\r\nTXT=255\r\nHG=8421376\r\nUML=1\r\nART=1\r\n");
  Start(CopySample());
  // 0x0000FF is red and 0x808000 teal: red in the low byte.
  EXPECT_EQ(Window().List().palette().color(QPalette::Text), QColor(255, 0, 0));
  EXPECT_EQ(Window().List().palette().color(QPalette::Base), QColor(0, 0x80, 0x80));
  EXPECT_EQ(FromColourRef(0xFFFFFF), QColor(Qt::white));
}

TEST(QtListingModel, HandsOutRowsOnDemandAndReadsSafelyPastAnEmptiedListing) {
  Listing listing;
  listing.AppendLine("M\344rz\t2\330");
  listing.AppendLine("zwei");
  ListingModel model;
  // The model goes on reading from this listing after Show, as the Clear below proves, so the
  // listing has to live as long as it is shown. The row count, in contrast, is the one taken here.
  model.Show(listing);
  ASSERT_EQ(model.rowCount(), 2);
  // The byte E4h becomes one character, so the text before the tab is four columns wide and the
  // tab fills four more, up to column 8. Expanding therefore has to count characters of the
  // decoded text.
  EXPECT_EQ(model.data(model.index(0), Qt::DisplayRole).toString(), QStringLiteral(u"M\u00E4rz    2\u00D8"));
  EXPECT_EQ(model.LineBytes(1), "zwei");
  EXPECT_FALSE(model.data(model.index(0), Qt::EditRole).isValid());
  // Emptied without a new Show: the old count stands, but every row reads as empty.
  listing.Clear();
  EXPECT_EQ(model.data(model.index(1), Qt::DisplayRole).toString(), QString());
  // Row 5 was never in the listing; a row out of range reads as empty too.
  EXPECT_EQ(model.LineBytes(5), "");
}

// A letter becomes a pair in brackets, digits and dots stay as they are, and the semicolon between
// patterns becomes the blank Qt expects: "*.z80" gives "*.[zZ]80". "*.*" has to turn into "*",
// since taken literally it would demand a dot and hide a name such as "SPIEL".
TEST(QtFileDialogs, PatternsMatchNamesRegardlessOfCaseAndStarDotStarMatchesEveryName) {
  EXPECT_EQ(CaseInsensitivePattern("*.BIN;*.z80"), QStringLiteral("*.[bB][iI][nN] *.[zZ]80"));
  EXPECT_EQ(CaseInsensitivePattern("*.*"), QStringLiteral("*"));
  // Tries the pattern on real names, as the comparison above only fixes how it is spelled.
  const QRegularExpression bin(QRegularExpression::wildcardToRegularExpression(CaseInsensitivePattern("*.BIN")));
  EXPECT_TRUE(bin.match(QStringLiteral("spiel.bin")).hasMatch());
  EXPECT_TRUE(bin.match(QStringLiteral("SPIEL.BIN")).hasMatch());
  EXPECT_FALSE(bin.match(QStringLiteral("spiel.txt")).hasMatch());
}

TEST(QtFileDialogs, OpenDialogShowsTheDescriptionsAsGivenAndSaveProposesTheName) {
  FileDialogRequest open;
  open.title = "Zu betrachtende Datei ausw\344hlen:";
  open.mustExist = true;
  open.filters = {{"unterst\374tzte Dateien (*.BIN, *.ASM, *.TXT, *.z80)", "*.BIN;*.ASM;*.TXT;*.z80"},
                  {"alle Dateien, (*.*)", "*.*"}};
  const auto dialog = MakeOpenDialog(open, nullptr);
  EXPECT_EQ(dialog->windowTitle(), QStringLiteral(u"Zu betrachtende Datei ausw\u00E4hlen:"));
  // The filter text ends up with two pairs of parentheses: the one in the description and the
  // working pattern added behind it. This option keeps the second from being shown, so the user
  // does not see the bracketed letters.
  EXPECT_TRUE(dialog->testOption(QFileDialog::HideNameFilterDetails));
  EXPECT_EQ(dialog->nameFilters().front(), QStringLiteral(u"unterst\u00FCtzte Dateien (*.BIN, *.ASM, *.TXT, *.z80) "
                                                          u"(*.[bB][iI][nN] *.[aA][sS][mM] *.[tT][xX][tT] *.[zZ]80)"));
  EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);

  FileDialogRequest save;
  save.title = "Speichern als ASCII-Text";
  save.filters = {{"Textdateien (*.TXT)", "*.txt"}};
  save.proposedName = "SPIEL.TXT";
  const auto saveDialog = MakeSaveDialog(save, nullptr);
  EXPECT_EQ(saveDialog->acceptMode(), QFileDialog::AcceptSave);
  // Qt neither asks about an existing file nor adds an ending to the typed name, so the name comes
  // back as the user entered it.
  EXPECT_TRUE(saveDialog->testOption(QFileDialog::DontConfirmOverwrite));
  EXPECT_TRUE(saveDialog->defaultSuffix().isEmpty());
  // Qt returns a full path, so only its end is compared. value(0) gives an empty string where the
  // list is empty, so the test fails instead of crashing.
  EXPECT_TRUE(saveDialog->selectedFiles().value(0).endsWith(QStringLiteral("/SPIEL.TXT")));
}

TEST(QtMessageBoxes, CarryTheShellsTextCaptionAndGermanButtons) {
  MessageBoxRequest question{"Datei schon vorhanden, \374berschreiben?", "Fehler!", MessageButtons::YesNo,
                             MessageOwner::MainWindow, false};
  const auto box = MakeMessageBox(question, nullptr);
  EXPECT_EQ(box->text(), QStringLiteral(u"Datei schon vorhanden, \u00FCberschreiben?"));
  EXPECT_EQ(box->windowTitle(), QStringLiteral("Fehler!"));
  ASSERT_EQ(box->buttons().size(), 2);
  EXPECT_EQ(box->button(QMessageBox::Yes)->text(), QStringLiteral("&Ja"));
  EXPECT_EQ(box->button(QMessageBox::No)->text(), QStringLiteral("&Nein"));
  // Return takes Yes, although closing the box counts as No: the default button and the answer
  // without a button are two separate rules.
  EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::Yes));
  // Closed without a button (Esc, the window manager): the harmless answer.
  EXPECT_EQ(AnswerOf(*box), MessageAnswer::No);
  // click() works on a box that was never shown, so no modal loop is needed to get an answer.
  box->button(QMessageBox::Yes)->click();
  EXPECT_EQ(AnswerOf(*box), MessageAnswer::Yes);

  // The last value of the request is what asks for the topmost window; the Ok box below passes
  // false.
  const auto topmost = MakeMessageBox(
      {"Voraussichtliche Seitenanzahl: 2", "Drucken?", MessageButtons::YesNo, MessageOwner::None, true}, nullptr);
  EXPECT_TRUE(topmost->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  const auto ok = MakeMessageBox({"a<b>\r\nc", "Test", MessageButtons::Ok, MessageOwner::MainWindow, false}, nullptr);
  ASSERT_EQ(ok->buttons().size(), 1);
  EXPECT_EQ(ok->textFormat(), Qt::PlainText);  // a listing line may hold "<"
  EXPECT_EQ(ok->text(), QStringLiteral("a<b>\nc"));
}

TEST(QtGermanTexts, QtsOwnDialogsSpeakGermanToo) {
  ASSERT_TRUE(InstallGermanQtTexts());
  // The lookup goes by Qt's class name and its English source text, so both have to match Qt's own
  // spelling exactly.
  EXPECT_EQ(QCoreApplication::translate("QPrintDialog", "Print"), QStringLiteral("Drucken"));
}

}  // namespace
}  // namespace quarnel::qt::testing
