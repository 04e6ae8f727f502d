// Status lines and the header lines of one transfer, read the way the engine reads
// what curl passes on: a malformed status line is a malformed answer, never a code.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/net/response_headers.h"

using quillaudio::HeaderReader;
using quillaudio::parse_status_code;

namespace {

struct StatusCase {
  const char* name;
  const char* line;
  int status;  // 0: no status line
  // Compared only when status isn't 0; for a refused line the flag is left unchecked.
  bool icy;
};

class StatusLine : public ::testing::TestWithParam<StatusCase> {};

TEST_P(StatusLine, GivesThreeDigitCodeOrNone) {
  // Starts as the opposite of the expected value, so the test passes only if the parser really
  // writes the flag, for false as well as for true.
  bool icy = !GetParam().icy;
  EXPECT_EQ(parse_status_code(GetParam().line, &icy), GetParam().status) << GetParam().line;
  if (GetParam().status != 0) {
    EXPECT_EQ(icy, GetParam().icy);
  }
}

// A code is exactly three digits from 100 to 999, followed by the end of the line, a blank or a
// tab. So 099 fails despite its three digits, 2000 for its fourth, and 200abc for what follows the
// code. Signs are refused as well.
INSTANTIATE_TEST_SUITE_P(
    Lines, StatusLine,
    ::testing::Values(
        StatusCase{"Ok", "HTTP/1.1 200 OK", 200, false}, StatusCase{"NotFound", "HTTP/1.0 404 Not Found", 404, false},
        StatusCase{"Icy", "ICY 200 OK", 200, true}, StatusCase{"NoReason", "HTTP/2 200", 200, false},
        StatusCase{"BlankAfterCode", "HTTP/2 200 ", 200, false},
        StatusCase{"TabAfterCode", "HTTP/1.1 302\tFound", 302, false},
        StatusCase{"HighestCode", "HTTP/1.1 999 Odd", 999, false}, StatusCase{"Negative", "HTTP/1.1 -23 Odd", 0, false},
        StatusCase{"Signed", "HTTP/1.1 +20 Odd", 0, false}, StatusCase{"LettersAfterCode", "HTTP/1.1 200abc", 0, false},
        StatusCase{"IcyLettersAfterCode", "ICY 200OK", 0, false}, StatusCase{"TwoDigits", "HTTP/1.1 20 OK", 0, false},
        StatusCase{"FourDigits", "HTTP/1.1 2000 OK", 0, false},
        StatusCase{"BelowHundred", "HTTP/1.1 099 Odd", 0, false}, StatusCase{"NoCode", "HTTP/1.1 ", 0, false},
        StatusCase{"VersionOnly", "HTTP/1.1", 0, false},
        StatusCase{"NotAStatusLine", "Content-Type: audio/mpeg", 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct TransferCase {
  const char* name;
  std::vector<const char*> lines;  // as curl passes them, line ends included
  HeaderReader::Step last;         // what the last line gives
  int status;                      // of the final answer, when there is one
};

class Transfer : public ::testing::TestWithParam<TransferCase> {};

// Every line but the last asks for more; the last one decides.
TEST_P(Transfer, EndsInTheFinalAnswerOrFails) {
  HeaderReader reader;
  const std::vector<const char*>& lines = GetParam().lines;
  // The blank line that closes a 100 answer, or a redirect with a Location, must also give More
  // here, since another answer follows it.
  for (size_t i = 0; i + 1 < lines.size(); ++i) ASSERT_EQ(reader.line(lines[i]), HeaderReader::Step::More) << i;
  EXPECT_EQ(reader.line(lines.back()), GetParam().last);
  if (GetParam().last == HeaderReader::Step::Final) {
    EXPECT_EQ(reader.headers().status, GetParam().status);
    // The first stored line is the final answer's own status line, without its line end: what an
    // interim answer or a redirect left behind has been cleared.
    EXPECT_EQ(reader.headers().lines.front(), "HTTP/1.1 200 OK");
    EXPECT_EQ(reader.headers().value("Content-Type"), "audio/mpeg");
  }
}

using Step = HeaderReader::Step;

// A malformed status line fails at once, even after a good redirect. A 404, or a 302 without
// Location, still gives More for its status line and fails only at the blank line, when its
// headers are complete.
INSTANTIATE_TEST_SUITE_P(
    Answers, Transfer,
    ::testing::Values(
        TransferCase{"Plain", {"HTTP/1.1 200 OK\r\n", "Content-Type: audio/mpeg\r\n", "\r\n"}, Step::Final, 200},
        TransferCase{
            "InterimFirst",
            {"HTTP/1.1 100 Continue\r\n", "\r\n", "HTTP/1.1 200 OK\r\n", "Content-Type: audio/mpeg\r\n", "\r\n"},
            Step::Final,
            200},
        TransferCase{"Redirected",
                     {"HTTP/1.1 302 Found\r\n", "Location: /x\r\n", "\r\n", "HTTP/1.1 200 OK\r\n",
                      "Content-Type: audio/mpeg\r\n", "\r\n"},
                     Step::Final,
                     200},
        TransferCase{"MalformedStatus", {"HTTP/1.1 200abc\r\n"}, Step::Failed, 0},
        TransferCase{"MalformedStatusAfterRedirect",
                     {"HTTP/1.1 302 Found\r\n", "Location: /x\r\n", "\r\n", "HTTP/1.1 -23 Odd\r\n"},
                     Step::Failed,
                     0},
        TransferCase{"NotFound", {"HTTP/1.1 404 Not Found\r\n", "\r\n"}, Step::Failed, 0},
        TransferCase{"RedirectWithoutLocation", {"HTTP/1.1 302 Found\r\n", "\r\n"}, Step::Failed, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The parameterized tests run under the suite name Answers/Transfer, so the plain Transfer suite
// here is a separate one.
TEST(Transfer, HeadersPastTheLimitFail) {
  HeaderReader reader;
  ASSERT_EQ(reader.line("HTTP/1.1 200 OK\r\n"), HeaderReader::Step::More);
  const std::string junk = "X-Junk: " + std::string(1000, 'j') + "\r\n";
  HeaderReader::Step step = HeaderReader::Step::More;
  // Each junk line is 1010 bytes, so the limit must strike within about 101000 bytes. The loop
  // stops at the first step other than More, which keeps that step for the check.
  for (int i = 0; i < 100 && step == HeaderReader::Step::More; ++i) step = reader.line(junk);
  EXPECT_EQ(step, HeaderReader::Step::Failed);
}

// Trailers of a chunked body come after the final answer: they change nothing.
TEST(Transfer, LinesAfterTheFinalAnswerAreIgnored) {
  HeaderReader reader;
  for (const char* line : {"HTTP/1.1 200 OK\r\n", "Content-Type: audio/mpeg\r\n"})
    ASSERT_EQ(reader.line(line), HeaderReader::Step::More);
  ASSERT_EQ(reader.line("\r\n"), HeaderReader::Step::Final);
  // More is also the reply once the answer is final, and the blank line after the trailer must not
  // report Final a second time.
  EXPECT_EQ(reader.line("X-Trailer: 1\r\n"), HeaderReader::Step::More);
  EXPECT_EQ(reader.line("\r\n"), HeaderReader::Step::More);
  // The status line and Content-Type: neither the trailer nor a blank line was added.
  EXPECT_EQ(reader.headers().lines.size(), 2u);
}

}  // namespace
