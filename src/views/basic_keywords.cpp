#include "views/basic_keywords.h"

namespace quarnel {

std::string KeywordForToken(std::uint8_t token, std::int32_t blankAfterKeyword) {
  const std::size_t index = token - kFirstToken;
  std::string text(token >= kFirstToken && index < kKeywordCount ? BasicKeywordTable[index] : std::string_view("?"));
  if (blankAfterKeyword == 1) text.push_back(' ');
  return text;
}

}  // namespace quarnel
