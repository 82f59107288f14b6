#include "views/basic_keywords.h"

namespace quarnel {

std::string_view KeywordText(std::uint8_t token) {
  const std::size_t index = token - kFirstToken;
  return token >= kFirstToken && index < kKeywordCount ? BasicKeywordTable[index] : std::string_view("?");
}

std::string KeywordForToken(std::uint8_t token, std::int32_t blankAfterKeyword) {
  std::string text(KeywordText(token));
  if (blankAfterKeyword == 1) text.push_back(' ');
  return text;
}

}  // namespace quarnel
