// The printout's proposed PDF name, made of the shown file's name.
#include "shell/pdf_name.h"

#include <gtest/gtest.h>

namespace quarnel {
namespace {

TEST(PdfNameFor, TheNameWithoutItsLastExtension) {
  struct Case {
    const char* file;
    const char* pdf;
  };
  const Case cases[] = {
      {"SPIEL_2000_27FF_2000.BIN", "SPIEL_2000_27FF_2000.pdf"},
      {"PIEP.Z80", "PIEP.pdf"},
      {"archiv.tar.gz", "archiv.tar.pdf"},
      {"OHNEPUNKT", "OHNEPUNKT.pdf"},
      {".versteckt", ".versteckt.pdf"},
      {"Gr\303\274\303\237e.TXT", "Gr\303\274\303\237e.pdf"},
      {"", "Quarnel.pdf"},
  };
  for (const Case& c : cases) EXPECT_EQ(PdfNameFor(c.file), c.pdf) << c.file;
}

}  // namespace
}  // namespace quarnel
