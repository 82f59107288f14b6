#include "views/listing_error.h"

#include "core/file_loading.h"

namespace quarnel {

void ReportListingError(ViewHost& host) {
  host.ShowMessage(MessageBoxSpec{kListingError, kErrorCaption, MessageButtons::Ok, MessageOwner::MainWindow});
}

}  // namespace quarnel
