/*
 * Hands the host one fixed request and ignores the answer, since OK is the sole button.
 */
#include "views/listing_error.h"

#include "core/file_loading.h"

namespace quarnel {

void ReportListingError(ViewHost& host) {
  host.ShowMessage(MessageBoxRequest{kListingError, kErrorCaption, MessageButtons::Ok, MessageOwner::MainWindow});
}

}  // namespace quarnel
