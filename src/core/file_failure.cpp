/*
 * Looks a failure code up in a constant table that pairs it with a finished German sentence, so a
 * new code needs a row here as well as its enum value.
 */
#include "core/file_failure.h"

namespace quarnel {
namespace {

struct ReasonRow {
  FileFailure failure;
  // Views a string literal, so it stays valid for the whole run. Umlauts are octal escapes, which
  // end after three digits: in "ge\366ffnet" a hex escape would swallow the "ff" too.
  std::string_view reason;
};

// clang-format off
constexpr ReasonRow kReasons[] = {
    {FileFailure::None,           ""},
    {FileFailure::NotFound,       "Die Datei wurde nicht gefunden."},
    {FileFailure::FolderNotFound, "Der Ordner wurde nicht gefunden."},
    {FileFailure::NoPermission,   "Der Zugriff wurde verweigert."},
    {FileFailure::Folder,         "Der Name bezeichnet einen Ordner."},
    {FileFailure::NotRegular,     "Der Name bezeichnet keine gew\366hnliche Datei."},
    {FileFailure::HeldElsewhere,  "Die Datei ist in einem anderen Fenster ge\366ffnet."},
    {FileFailure::ShownFile,      "Die Datei ist die angezeigte Datei."},
    {FileFailure::ReadError,      "Die Datei konnte nicht gelesen werden."},
    {FileFailure::WriteProtected, "Die Datei ist schreibgesch\374tzt."},
    {FileFailure::LinkLoop,       "Die symbolischen Verkn\374pfungen bilden eine Schleife."},
    {FileFailure::NameTooLong,    "Der Name oder der Pfad ist zu lang."},
    {FileFailure::TooLarge,       "Die Datei ist zu gro\337."},
    {FileFailure::NoAnswer,       "Die Datei kam nicht rechtzeitig an."},
    {FileFailure::Other,          ""},
};
// clang-format on

}  // namespace

std::string_view FailureReason(FileFailure failure) {
  for (const ReasonRow& row : kReasons) {
    if (row.failure == failure) return row.reason;
  }
  // Reached by a value without a row; callers see an empty text, just as for Other.
  return {};
}

}  // namespace quarnel
