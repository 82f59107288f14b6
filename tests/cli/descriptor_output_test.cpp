// The program's standard output and error: what is written comes out whole
// and in order, however small or large the pieces, and a failed write is
// reported by Flush instead of being lost silently.
#include "cli/descriptor_output.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <string>
#include <vector>

namespace quarnel {
namespace {

// Everything the pipe holds once its writing end is closed.
std::string ReadAll(int descriptor) {
  std::string text;
  std::array<char, 4096> chunk;
  for (ssize_t got; (got = ::read(descriptor, chunk.data(), chunk.size())) > 0;) {
    text.append(chunk.data(), static_cast<std::size_t>(got));
  }
  return text;
}

TEST(DescriptorOutput, PiecesSmallAndLargeComeOutWholeAndInOrder) {
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  // Small rows gather, one larger than the buffer goes at once, and rows
  // that fill the buffer exactly or just overflow it follow.
  const std::vector<std::string> pieces = {
      "row 1\n", std::string(20000, 'x'), "row 2\n", std::string(8192, 'y'), std::string(8191, 'z'), "ab", "c"};
  std::string expected;
  {
    DescriptorOutput out(ends[1]);
    for (const std::string& piece : pieces) {
      out.Write(piece);
      expected += piece;
    }
    EXPECT_TRUE(out.Flush());
  }
  ::close(ends[1]);
  EXPECT_EQ(ReadAll(ends[0]), expected);
  ::close(ends[0]);
}

TEST(DescriptorOutput, FailedWriteIsReportedAndStaysReported) {
  const int readOnly = ::open("/dev/null", O_RDONLY);
  ASSERT_GE(readOnly, 0);
  DescriptorOutput out(readOnly);
  out.Write("lost\n");
  EXPECT_FALSE(out.Flush());
  out.Write("after\n");
  EXPECT_FALSE(out.Flush());
  ::close(readOnly);
}

}  // namespace
}  // namespace quarnel
