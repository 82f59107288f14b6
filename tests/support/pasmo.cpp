/*
 * Turns source text into machine code by running the external program pasmo through a shell. The
 * Listing overload joins its lines into one UTF-8 text for the string overload, which writes it to
 * a folder of its own, collects the program's output and then reads the binary back.
 */
#include "support/pasmo.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "shell/cp1252.h"

namespace quarnel::testing {

Assembled AssembleWithPasmo(const Listing& source) {
  std::string text;
  for (std::size_t i = 0; i < source.LineCount(); ++i) text += Cp1252ToUtf8(source.LineAt(i)) + "\n";
  return AssembleWithPasmo(text);
}

Assembled AssembleWithPasmo(const std::string& source) {
  static int run = 0;
  // The process id separates parallel test programs, the counter repeated calls within one.
  const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                       ("quarnel-pasmo-" + std::to_string(::getpid()) + "-" + std::to_string(run++));
  std::filesystem::create_directories(folder);
  const std::filesystem::path asmFile = folder / "source.asm";
  const std::filesystem::path binFile = folder / "source.bin";
  std::ofstream(asmFile, std::ios::binary) << source;
  Assembled result;
  const std::string command = "pasmo --bin '" + asmFile.string() + "' '" + binFile.string() + "' 2>&1";
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[512];
    while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) result.messages.append(buffer, n);
    // Only exit status 0 fills bytes, so a failed run leaves it without a value while messages
    // keeps the output.
    if (::pclose(pipe) == 0) {
      std::ifstream in(binFile, std::ios::binary);
      result.bytes = std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
    }
  } else {
    result.messages = "pasmo did not start";
  }
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  return result;
}

}  // namespace quarnel::testing
