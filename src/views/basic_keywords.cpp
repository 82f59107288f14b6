/*
 * Looks up a token's keyword by its distance from the first token and appends it to a line.
 */
#include "views/basic_keywords.h"

namespace quarnel {

std::string_view KeywordText(std::uint8_t token) {
  // Token 8Ah gives index 10, "IF"; below 80h the index wraps to a huge value, which the range
  // test rejects.
  const std::size_t index = token - kFirstToken;
  return token >= kFirstToken && index < kKeywordCount ? BasicKeywordTable[index] : std::string_view("?");
}

void KeywordForToken(std::uint8_t token, bool blankAfterKeyword, LineBuffer& line) {
  line.Append(KeywordText(token));
  if (blankAfterKeyword) line.Append(' ');
}

}  // namespace quarnel
