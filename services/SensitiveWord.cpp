/*
 * Masks listed words by running one search-and-replace pass per list entry, each pass working on
 * the result of the one before. The built-in list is a single '@'-separated string that Words
 * splits and keeps for later calls. Matching compares bytes exactly, so upper and lower case
 * differ and each spelling needs its own entry. Mask lengths come from Utf16Length, so the result
 * can have fewer bytes than the input.
 */
#include "services/SensitiveWord.h"

#include "base/PerRun.h"

NZ_DEFINE_COMPONENT(SensitiveWord) {}

namespace {
// Every entry once, longer ones first: a phrase is masked whole before a shorter word inside it
// would break it up (later entries are looked for in the text the earlier ones have masked).
constexpr const char* SENSITIVE =
    "motherfucker@bullshit@https://@fucking@asshole@Asshole@bastard@Bastard@jerkoff@cocaine@"
    "http://@fucker@nigger@faggot@retard@wanker@heroin@casino@Casino@bitch@Bitch@BITCH@pussy@"
    "Pussy@whore@Whore@nigga@admin@Admin@ADMIN@sysop@fuck@Fuck@FUCK@shit@Shit@SHIT@cunt@Cunt@"
    "dick@Dick@slut@Slut@porn@Porn@PORN@nude@NUDE@gm管理@GM管理@黄色网站@成人电影@"
    "代开发票@恐怖分子@系统公告@系统消息@充值返利@免费领取@www.@.com@"
    "xxx@XXX@sex@Sex@SEX@他妈的@操你妈@草泥马@草你妈@狗娘养@王八蛋@一夜情@"
    "海洛因@摇头丸@可卡因@六合彩@百家乐@老虎机@时时彩@黑社会@管理员@"
    "刷金币@GM@傻逼@煞笔@沙比@傻B@傻b@SB@妈的@你妈@操你@狗日@贱人@婊子@"
    "滚蛋@去死@废物@脑残@白痴@弱智@尼玛@卧槽@我操@我靠@日你@屌丝@"
    "鸡巴@傻屌@色情@裸体@裸聊@做爱@性交@黄片@约炮@卖淫@嫖娼@援交@"
    "毒品@冰毒@大麻@吸毒@贩毒@K粉@迷药@赌博@赌场@博彩@网赌@赌球@枪支@"
    "手枪@猎枪@炸弹@炸药@雷管@军火@杀人@绑架@抢劫@洗钱@诈骗@假钞@"
    "办证@走私@邪教@反动@暴乱@官方@客服@系统@运营@策划@版主@代充@"
    "外挂@私服@刷钻@中奖@卍@卐@ㄅ@ㄆ@ㄇ@ㄈ@ㄉ@ㄊ@ㄋ@ㄌ@ㄍ@ㄎ@ㄏ@ㄐ@ㄑ@"
    "ㄒ@ㄓ@ㄔ@ㄕ@ㄖ@ㄗ@ㄘ@ㄙ@ㄚ@ㄛ@ㄜ@ㄝ@ㄞ@ㄟ@ㄠ@ㄡ@ㄢ@ㄣ@ㄤ@ㄥ@ㄦ@ㄧ@"
    "ㄨ@ㄩ@&";

// Cuts at each '@' and keeps empty pieces: "a@@b" gives "a", "" and "b", and a text without '@'
// comes back as one piece. An entry can therefore never contain '@' itself.
std::vector<std::string> Split(const std::string& text) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t at = text.find('@', start);
    parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) return parts;
    start = at + 1;
  }
}
}  // namespace

const std::vector<std::string>& SensitiveWord::Words() {
  static PerRun<std::vector<std::string>> m_sensitiveSpilt;
  std::vector<std::string>& words = *m_sensitiveSpilt;
  // An empty vector means not split yet; Split returns at least one piece, so this runs once per
  // stored vector.
  if (words.empty()) words = Split(SENSITIVE);
  return words;
}

// Only lead bytes are examined, and the rest of each sequence is skipped by its length. "a管😀" has
// 1 + 3 + 4 bytes and counts 1 + 1 + 2 = 4 units. A stray continuation byte or an invalid lead
// byte counts as one unit.
std::size_t SensitiveWord::Utf16Length(const std::string& text) {
  std::size_t units = 0;
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    std::size_t len = 1;
    if (c >= 0xF0 && c < 0xF8)
      len = 4;
    else if (c >= 0xE0)
      len = c < 0xF0 ? 3 : 1;
    else if (c >= 0xC0)
      len = 2;
    // A four-byte sequence is a character outside the basic plane: two UTF-16 units.
    units += len == 4 ? 2 : 1;
    // A sequence cut off at the end moves i past the size, which simply ends the loop.
    i += len;
  }
  return units;
}

std::string SensitiveWord::CheckSensitive(const std::string& str) { return CheckSensitive(str, Words()); }

std::string SensitiveWord::CheckSensitive(const std::string& str, const std::vector<std::string>& words) {
  std::string text = str;
  for (const std::string& word : words) {
    // An empty word would be found at every position without moving from forward, so the loop
    // below would never end.
    if (word.empty() || text.find(word) == std::string::npos) continue;
    const std::string mask(Utf16Length(word), '*');
    std::string out;
    out.reserve(text.size());
    std::size_t from = 0;
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, from)) {
      out.append(text, from, at - from);
      out += mask;
      // The search goes on behind the match, so overlapping hits are not masked twice: "aa" in
      // "aaa" gives "**a".
      from = at + word.size();
    }
    out.append(text, from, std::string::npos);
    text = std::move(out);
  }
  return text;
}
