/*
 * Checks how one semicolon-separated text becomes a download request, and how its first part
 * becomes a host and port. Parsing yields either a request or a message, so the table cases
 * compare the message first and look at the parts only when a request exists. The remaining tests
 * cover texts a table of strings can't hold, null and unterminated ones, and the URLs built from
 * an accepted request.
 */
#include "downloader/DownloadRequest.h"

#include <gtest/gtest.h>

using ferrow::DownloadRequest;
using ferrow::SiteAddress;

namespace {

// These strings must stay above kParseCases: objects in one source file are initialized in the
// order of their definition, and the table copies them.
const std::string kNoSite = "No FTP Site specified in string parameter.";
const std::string kNoRemote = "No FTP Filename specified in string parameter.";
const std::string kNoDestination = "No Destination file specified in string parameter.";
const std::string kTooLong = "String parameter longer than 1023 characters.";
const std::string kPartTooLong = "String parameter part longer than 255 characters.";
const std::string kControl = "Control character in string parameter.";
const std::string kBadSite = "Invalid FTP Site specified in string parameter.";

struct ParseCase {
    const char* name;
    std::string text;
    std::string message; // empty when the text makes a request
    // The parts below are compared only when a request is made, so refused texts leave them empty.
    std::string remote;
    std::string destination;
    std::string display;
};

void PrintTo(const ParseCase& c, std::ostream* out) {
    *out << c.name;
}

std::string Repeat(char c, size_t count) {
    return std::string(count, c);
}

// A site of 255 characters (four labels and a port), three more parts of 255 and three
// separators: the longest text there can be.
std::string LongestSite() {
    // Each label with its dot is 63 characters, so three of them, 61 more and the 5 of ":2121"
    // make 3 * 63 + 61 + 5 = 255.
    const std::string label = Repeat('h', 62) + ".";
    return label + label + label + Repeat('h', 61) + ":2121";
}
// Comes to 4 * 255 + 3 = 1023 characters, so one more must be refused.
std::string LongestText() {
    return LongestSite() + ";" + Repeat('r', 255) + ";" + Repeat('d', 255) + ";" + Repeat('n', 255);
}

// Empty parts are dropped before the parts are counted, which is why ";;;" has no site. A missing
// fourth part shows as "file", and a fifth is ignored. In TextTooLong the last part is also over
// its limit, at 256, but the limit on the whole text is reported first.
const ParseCase kParseCases[] = {
    {"FourParts", "example.com;pub/a.bin;/tmp/a.bin;Game data", "", "pub/a.bin", "/tmp/a.bin",
     "Game data"},
    {"ThreePartsShowFile", "example.com;pub/a.bin;/tmp/a.bin", "", "pub/a.bin", "/tmp/a.bin",
     "file"},
    {"EmptyPartsAreSkipped", ";;example.com;;a.bin;;;out.bin;", "", "a.bin", "out.bin", "file"},
    {"FifthPartIgnored", "example.com;a;b;c;d", "", "a", "b", "c"},
    {"Empty", "", kNoSite, "", "", ""},
    {"OnlySeparators", ";;;", kNoSite, "", "", ""},
    {"OnlySite", "example.com", kNoRemote, "", "", ""},
    {"NoDestination", "example.com;a.bin;", kNoDestination, "", "", ""},
    {"LongestText", LongestText(), "", Repeat('r', 255), Repeat('d', 255), Repeat('n', 255)},
    {"TextTooLong", LongestText() + "n", kTooLong, "", "", ""},
    {"PartOf255", "h;" + Repeat('r', 255) + ";d", "", Repeat('r', 255), "d", "file"},
    {"PartOf256", "h;" + Repeat('r', 256) + ";d", kPartTooLong, "", "", ""},
    {"NewlineInRemote", "h;a\r\nDELE x;d", kControl, "", "", ""},
    {"TabInDestination", "h;a;d\tx", kControl, "", "", ""},
    {"DeleteInDisplay", "h;a;d;x\x7F", kControl, "", "", ""},
    {"UserInSite", "user:secret@example.com;a;d", kBadSite, "", "", ""},
    {"SchemeInSite", "ftp://example.com;a;d", kBadSite, "", "", ""},
};

class ParseTest : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseTest, SplitsOrRefusesTheText) {
    const ParseCase& c = GetParam();
    const DownloadRequest::ParseResult result = DownloadRequest::Parse(c.text.c_str());
    EXPECT_EQ(result.message, c.message);
    // A request and a message exclude each other: exactly one of them is present.
    ASSERT_EQ(result.request.has_value(), c.message.empty());
    if (result.request) {
        EXPECT_EQ(result.request->RemoteName(), c.remote);
        EXPECT_EQ(result.request->Destination(), c.destination);
        EXPECT_EQ(result.request->DisplayName(), c.display);
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, ParseTest, testing::ValuesIn(kParseCases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(ParseTest, NullTextHasNoSite) {
    EXPECT_EQ(DownloadRequest::Parse(nullptr).message, kNoSite);
}

// The scan for the end of the text stops after the limit, so a text that never ends is refused
// without being read further than that.
TEST(ParseTest, UnterminatedTextIsReadNoFurtherThanTheLimit) {
    // The buffer holds one character more than the limit and no terminating zero, so a scan that
    // went further would leave the vector.
    std::vector<char> text(DownloadRequest::kMaxTextLength + 1, 'x');
    EXPECT_EQ(DownloadRequest::Parse(text.data()).message, kTooLong);
}

struct SiteCase {
    const char* site;
    bool valid;
    const char* authority; // when valid
};

// A missing port becomes 21, and a given one must lie between 1 and 65535. Letter case and a
// trailing dot are kept as written. Brackets are accepted around an IPv6 address but not around a
// host name.
const SiteCase kSiteCases[] = {
    {"example.com", true, "example.com:21"},
    {"Example.COM.", true, "Example.COM.:21"},
    {"127.0.0.1:2121", true, "127.0.0.1:2121"},
    {"ftp_host-1:65535", true, "ftp_host-1:65535"},
    {"[::1]", true, "[::1]:21"},
    {"[::1]:2121", true, "[::1]:2121"},
    {"host:", false, ""},
    {"host:0", false, ""},
    {"host:65536", false, ""},
    {"host:21x", false, ""},
    {"host:21:22", false, ""},
    {"host/pub", false, ""},
    {"user@host", false, ""},
    {"ho st", false, ""},
    {"a..b", false, ""},
    {".", false, ""},
    {"[::1", false, ""},
    {"[::1]x", false, ""},
    {"[::1]:", false, ""},
    {"[example.com]", false, ""},
    {"h\xC3\xA9te", false, ""},
};

TEST(SiteAddressTest, AcceptsOnlyAHostAndAPort) {
    for (const SiteCase& c : kSiteCases) {
        SCOPED_TRACE(c.site);
        const auto site = SiteAddress::Parse(c.site);
        ASSERT_EQ(site.has_value(), c.valid);
        if (site) {
            EXPECT_EQ(site->Authority(), c.authority);
        }
    }
}

// Characters with a meaning in URLs are percent-encoded, so "?" and "#" can't start a query or
// fragment. Slashes stay, and the name's own leading slash follows the one that ends the site,
// hence the double slash.
TEST(DownloadRequestTest, RemoteNameCanOnlyBeAPath) {
    const auto request = DownloadRequest::Parse("127.0.0.1:2121;/pub/a b?#@%:x.bin;out").request;
    ASSERT_TRUE(request);
    EXPECT_EQ(request->SiteUrl(), "ftp://127.0.0.1:2121/");
    EXPECT_EQ(request->RemoteUrl(), "ftp://127.0.0.1:2121//pub/a%20b%3F%23%40%25%3Ax.bin");
}

} // namespace
