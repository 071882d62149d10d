// Downloads from a real FTP server on 127.0.0.1, through the same source the library uses.
#include "downloader/DownloadJob.h"
#include "downloader/FtpSource.h"

#include "tests/downloader/FtpTestServer.h"
#include "tests/downloader/RecordingView.h"
#include "tests/downloader/RefusingPort.h"
#include "tests/downloader/TestDirectory.h"
#include "tests/support/DescriptorInput.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <random>
#include <thread>

using ferrow::DownloadJob;
using ferrow::DownloadRequest;
using ferrow::FtpSource;
using ferrow::RemoteSource;
using ferrow::WakeSignal;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kRunLimit = std::chrono::seconds(60);

// Short timeouts, so that a stalled or silent server fails the test quickly instead of after
// the library's half a minute or more.
const FtpSource::Timeouts kTestTimeouts{std::chrono::seconds(10), std::chrono::seconds(2),
                                        std::chrono::seconds(1)};

std::chrono::milliseconds LeftUntil(Clock::time_point deadline) {
    return std::max(std::chrono::milliseconds(0),
                    std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()));
}

std::string RandomBytes(size_t count, unsigned seed) {
    std::mt19937 generator(seed);
    std::string bytes(count, '\0');
    for (char& c : bytes) {
        c = static_cast<char>(generator() & 0xFF);
    }
    return bytes;
}

// One download: its request, its own connection and its record of what it showed.
struct Download {
    Download(const std::string& site, const std::string& remote, const std::string& destination,
             const std::string& name = "", FtpSource::Timeouts timeouts = kTestTimeouts)
        : request(
              Parse(site + ";" + remote + ";" + destination + (name.empty() ? "" : ";" + name))),
          source(request, timeouts), job(request, source, view) {}

    static DownloadRequest Parse(const std::string& text) {
        return *DownloadRequest::Parse(text.c_str()).request;
    }

    // Steps whenever the job is ready, as the library's views do, until the job ends.
    DownloadJob::StepResult Run() {
        const auto deadline = Clock::now() + kRunLimit;
        DownloadJob::StepResult result = job.Step();
        while (result == DownloadJob::StepResult::Running &&
               ReadableBefore(job.ReadyDescriptor(), deadline)) {
            result = job.Step();
        }
        return result;
    }

    DownloadRequest request;
    RecordingView view;
    FtpSource source;
    DownloadJob job;
};

class FtpDownloadTest : public testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directory(root.Path("sub"));
        root.Write("empty.bin", "");
        root.Write("small.bin", RandomBytes(3000, 1));
    }

    TestDirectory root;
    TestDirectory out;
};

TEST_F(FtpDownloadTest, OneMegabyteArrivesWholeWithSteadyProgress) {
    constexpr int64_t kSize = 1 << 20;
    const std::string bytes = RandomBytes(kSize, 7);
    root.Write("big.bin", bytes);
    FtpTestServer server(root.Path(""));
    ASSERT_TRUE(server.Running());
    Download download(server.Site(), "big.bin", out.Path("big.bin"), "Big file");
    ASSERT_TRUE(download.job.Start()) << testing::PrintToString(download.view.messages);
    ASSERT_EQ(download.Run(), DownloadJob::StepResult::Completed);

    EXPECT_THAT(download.view.headings, ElementsAre("Downloading Big file"));
    int64_t last = 0;
    for (const RecordingView::Progress& p : download.view.progress) {
        ASSERT_GT(p.copied, last);
        ASSERT_LE(p.copied - last, 1024);
        ASSERT_EQ(p.total, kSize);
        ASSERT_EQ(p.text, std::to_string(p.copied) + " of " + std::to_string(kSize));
        last = p.copied;
    }
    EXPECT_EQ(last, kSize);
    EXPECT_TRUE(download.view.messages.empty());
    EXPECT_TRUE(out.Read("big.bin") == bytes) << "the file differs from the server's";
    EXPECT_THAT(out.Entries(), ElementsAre("big.bin"));
}

TEST_F(FtpDownloadTest, EmptyFileCompletesEmpty) {
    FtpTestServer server(root.Path(""));
    ASSERT_TRUE(server.Running());
    Download download(server.Site(), "empty.bin", out.Path("empty.bin"));
    ASSERT_TRUE(download.job.Start());
    EXPECT_EQ(download.Run(), DownloadJob::StepResult::Completed);
    EXPECT_THAT(download.view.headings, ElementsAre("Downloading file"));
    EXPECT_TRUE(download.view.progress.empty());
    EXPECT_THAT(out.Entries(), ElementsAre("empty.bin"));
    EXPECT_EQ(std::filesystem::file_size(out.Path("empty.bin")), 0u);
}

TEST_F(FtpDownloadTest, MissingRemoteFilesAreNotFound) {
    FtpTestServer server(root.Path(""));
    ASSERT_TRUE(server.Running());
    for (const std::string remote : {"nosuch.bin", "nosuch/small.bin", "sub", "sub/"}) {
        SCOPED_TRACE(remote);
        Download download(server.Site(), remote, out.Path("result.bin"));
        EXPECT_FALSE(download.job.Start());
        EXPECT_THAT(download.view.messages,
                    ElementsAre("File " + remote + " not found on FTP server."));
        EXPECT_TRUE(out.Entries().empty());
    }
}

TEST_F(FtpDownloadTest, UnwritableDestinationIsReported) {
    FtpTestServer server(root.Path(""));
    ASSERT_TRUE(server.Running());
    const std::string destination = out.Path("no/such/folder/small.bin");
    Download download(server.Site(), "small.bin", destination);
    EXPECT_FALSE(download.job.Start());
    EXPECT_THAT(download.view.messages,
                ElementsAre("Unable to create destination file " + destination + "."));
    EXPECT_TRUE(out.Entries().empty());
}

TEST_F(FtpDownloadTest, RefusedConnectionIsReported) {
    RefusingPort port;
    Download download(port.Site(), "small.bin", out.Path("small.bin"));
    EXPECT_FALSE(download.job.Start());
    EXPECT_THAT(download.view.messages, ElementsAre("Establishing FTP connection failed, RC=7"));
    EXPECT_TRUE(out.Entries().empty());
}

TEST_F(FtpDownloadTest, CancelAfterSomeStepsLeavesNoFile) {
    root.Write("mid.bin", RandomBytes(200 * 1024, 3));
    FtpTestServer server(root.Path(""));
    ASSERT_TRUE(server.Running());
    Download download(server.Site(), "mid.bin", out.Path("mid.bin"));
    ASSERT_TRUE(download.job.Start());
    const auto deadline = Clock::now() + kRunLimit;
    while (download.job.Copied() < 10 * 1024 &&
           ReadableBefore(download.job.ReadyDescriptor(), deadline)) {
        ASSERT_EQ(download.job.Step(), DownloadJob::StepResult::Running);
    }
    download.job.Cancel();
    EXPECT_GE(download.job.Copied(), 10 * 1024);
    EXPECT_TRUE(download.view.messages.empty());
    EXPECT_TRUE(out.Entries().empty());
}

// A server that announces a size other than what it sends, one no file can have, or that stops
// sending, has not delivered the file.
struct MisbehaviourCase {
    const char* name;
    FtpTestServer::Behaviour behaviour;
    const char* message;
    int64_t mostCopied; // no more than this may have reached the disk when the job fails
    size_t fileBytes = 8000;
};

void PrintTo(const MisbehaviourCase& c, std::ostream* out) {
    *out << c.name;
}

const MisbehaviourCase kMisbehaviours[] = {
    {"AnnouncesMoreThanItSends",
     {.announceExtra = 1000},
     "File small.bin: 8000 of 9000 bytes received.",
     8000},
    {"AnnouncesLessThanItSends",
     {.announceExtra = -100},
     "File small.bin: more than the announced 7900 bytes received.",
     7900},
    // Ends at the first step beyond the announcement instead of copying the whole transfer.
    {"AnnouncesFarLessThanItSends",
     {.sizeReply = "100"},
     "File small.bin: more than the announced 100 bytes received.",
     100,
     2 << 20},
    {"AnnouncesANegativeSize",
     {.sizeReply = "-5"},
     "File small.bin: the FTP server announced an invalid size.",
     0},
    {"AnnouncesAMalformedSize",
     {.sizeReply = "12abc"},
     "File small.bin: the FTP server announced an invalid size.",
     0},
    {"AnnouncesAnOverlongSize",
     {.sizeReply = "99999999999999999999"},
     "File small.bin: the FTP server announced an invalid size.",
     0},
    {"Stalls", {.stallSeconds = 30}, "Reading small.bin from the FTP server failed, RC=28", 8000},
};

class FtpMisbehaviourTest : public FtpDownloadTest,
                            public testing::WithParamInterface<MisbehaviourCase> {};

TEST_P(FtpMisbehaviourTest, FailsAndKeepsTheOldDestination) {
    const MisbehaviourCase& c = GetParam();
    root.Write("small.bin", RandomBytes(c.fileBytes, 5));
    out.Write("small.bin", "old contents");
    FtpTestServer server(root.Path(""), c.behaviour);
    ASSERT_TRUE(server.Running());
    Download download(server.Site(), "small.bin", out.Path("small.bin"));
    const auto started = std::chrono::steady_clock::now();
    if (download.job.Start()) {
        EXPECT_EQ(download.Run(), DownloadJob::StepResult::Failed);
    }
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));
    EXPECT_LE(download.job.Copied(), c.mostCopied);
    ASSERT_EQ(download.view.messages.size(), 1u);
    EXPECT_THAT(download.view.messages[0], HasSubstr(c.message));
    EXPECT_EQ(out.Read("small.bin"), "old contents");
    EXPECT_THAT(out.Entries(), ElementsAre("small.bin"));
}

INSTANTIATE_TEST_SUITE_P(Servers, FtpMisbehaviourTest, testing::ValuesIn(kMisbehaviours),
                         [](const auto& p) { return std::string(p.param.name); });

// Two downloads at once, stepped in turn: neither sees the other's bytes.
TEST_F(FtpDownloadTest, DownloadsKeepTheirOwnState) {
    const std::string first = RandomBytes(50000, 11);
    const std::string second = RandomBytes(30000, 12);
    root.Write("one.bin", first);
    root.Write("two.bin", second);
    FtpTestServer server(root.Path(""));
    ASSERT_TRUE(server.Running());
    Download one(server.Site(), "one.bin", out.Path("one.bin"), "one");
    Download two(server.Site(), "two.bin", out.Path("two.bin"), "two");
    ASSERT_TRUE(one.job.Start());
    ASSERT_TRUE(two.job.Start());
    DownloadJob::StepResult a = DownloadJob::StepResult::Running;
    DownloadJob::StepResult b = DownloadJob::StepResult::Running;
    const auto deadline = Clock::now() + kRunLimit;
    pollfd ready[] = {{one.job.ReadyDescriptor(), POLLIN, 0},
                      {two.job.ReadyDescriptor(), POLLIN, 0}};
    while ((a == DownloadJob::StepResult::Running || b == DownloadJob::StepResult::Running) &&
           ::poll(ready, 2, static_cast<int>(LeftUntil(deadline).count())) > 0) {
        // A finished job stays ready; poll passes over a negative descriptor.
        if (a == DownloadJob::StepResult::Running &&
            (a = one.job.Step()) != DownloadJob::StepResult::Running) {
            ready[0].fd = -1;
        }
        if (b == DownloadJob::StepResult::Running &&
            (b = two.job.Step()) != DownloadJob::StepResult::Running) {
            ready[1].fd = -1;
        }
    }
    ASSERT_EQ(a, DownloadJob::StepResult::Completed) << testing::PrintToString(one.view.messages);
    ASSERT_EQ(b, DownloadJob::StepResult::Completed) << testing::PrintToString(two.view.messages);
    EXPECT_TRUE(out.Read("one.bin") == first);
    EXPECT_TRUE(out.Read("two.bin") == second);
    EXPECT_THAT(one.view.headings, ElementsAre("Downloading one"));
    EXPECT_THAT(two.view.headings, ElementsAre("Downloading two"));
}

// Many downloads at once from a server that does not know SIZE, so that only the server's own
// report tells a whole file from a cut one, in a few rounds: however the data connection fails,
// every download fails, soon, and leaves the old file in place; a sound file arrives whole; and
// every download is over soon after its last word to the user, whether that is its message or
// its last bytes.
struct DataConnectionCase {
    const char* name;
    FtpTestServer::Behaviour behaviour; // SIZE is refused in every case
    const char* message;        // a pattern of what each download shows; "" when the file arrives
    std::chrono::seconds limit; // each download has ended by then
};

void PrintTo(const DataConnectionCase& c, std::ostream* out) {
    *out << c.name;
}

constexpr int kAtOnce = 10;
constexpr int kRounds = 4;
// The goal is within a second. A download that awaited QUIT would go on for the answer time, so
// half of that tells the two apart on a busy machine too.
const auto kPromptly = kTestTimeouts.answer / 2;

const DataConnectionCase kDataConnections[] = {
    {"Sound", {}, "", std::chrono::seconds(20)},
    // Like the many servers that connect back only after they have answered RETR.
    {"ConnectsBackAfterItsAnswer", {.connectBackAfter = 0.3}, "", std::chrono::seconds(20)},
    // A server that cannot connect back and says so is quoted.
    {"ConnectionBackRefused",
     {.dataConnection = "refused"},
     "^Reading small\\.bin from the FTP server failed: 425 Can't open data connection\\.$",
     std::chrono::seconds(5)},
    // libcurl may see the claim while it waits for the connection, wait the stall time for it,
    // or take the claim for the end of a transfer that never began: whichever it does, the
    // download fails, naming the file.
    {"SentWithoutAConnection",
     {.dataConnection = "claimed"},
     "^(Reading small\\.bin from the FTP server failed|"
     "File small\\.bin: the FTP server did not confirm the transfer\\.$)",
     std::chrono::seconds(8)},
    {"Reset",
     {.dataConnection = "reset"},
     "^Reading small\\.bin from the FTP server failed, RC=56$",
     std::chrono::seconds(5)},
    {"ClosedEarlyWithoutAReport",
     {.dataConnection = "dropped"},
     "^File small\\.bin: the FTP server did not confirm the transfer\\.$",
     std::chrono::seconds(5)},
    // Not even QUIT is answered: the download must not wait for the server after its message
    // (its time limit is well under the answer time).
    {"SilentAfterTheData",
     {.silentAfterData = true},
     "^File small\\.bin: the FTP server did not confirm the transfer\\.$",
     std::chrono::seconds(5)},
    // A control connection dropped on the way: the file is whole, and nothing waits for QUIT.
    {"NeverAnswersQuit", {.ignoresQuit = true}, "", std::chrono::seconds(5)},
};

class FtpDataConnectionTest : public FtpDownloadTest,
                              public testing::WithParamInterface<DataConnectionCase> {
protected:
    struct Outcome {
        DownloadJob::StepResult result = DownloadJob::StepResult::Running;
        Clock::duration took{};
        // From the download's last word to the user until it was over, its connection closed.
        Clock::duration lingered{};
        std::vector<std::string> messages;
    };

    static std::string Destination(int i) { return "copy" + std::to_string(i); }

    // The downloads share one server, as the downloads of one site do.
    std::vector<Outcome> RunAtOnce(const FtpTestServer& server) {
        std::vector<Outcome> outcomes(kAtOnce);
        std::vector<std::thread> downloads;
        for (int i = 0; i < kAtOnce; ++i) {
            downloads.emplace_back([this, &server, &outcomes, i] {
                Outcome& outcome = outcomes[i];
                const auto started = Clock::now();
                Clock::time_point lastShown;
                {
                    Download download(server.Site(), "small.bin", out.Path(Destination(i)));
                    outcome.result =
                        download.job.Start() ? download.Run() : DownloadJob::StepResult::Failed;
                    outcome.messages = download.view.messages;
                    lastShown = download.view.lastShown;
                }
                const auto ended = Clock::now();
                outcome.took = ended - started;
                outcome.lingered = ended - lastShown;
            });
        }
        for (std::thread& download : downloads) {
            download.join();
        }
        return outcomes;
    }
};

TEST_P(FtpDataConnectionTest, EveryDownloadEndsAsTheServerSaysOrFailsKeepingTheOldFile) {
    const DataConnectionCase& c = GetParam();
    const std::string bytes = RandomBytes(3000, 9);
    root.Write("small.bin", bytes);
    FtpTestServer::Behaviour behaviour = c.behaviour;
    behaviour.refuseSize = true;
    const FtpTestServer server(root.Path(""), behaviour);
    ASSERT_TRUE(server.Running());
    const bool arrives = std::string(c.message).empty();
    for (int round = 0; round < kRounds; ++round) {
        for (int i = 0; i < kAtOnce; ++i) {
            out.Write(Destination(i), "old contents");
        }
        const std::vector<Outcome> outcomes = RunAtOnce(server);
        for (int i = 0; i < kAtOnce; ++i) {
            SCOPED_TRACE("round " + std::to_string(round) + ", download " + std::to_string(i));
            const Outcome& outcome = outcomes[i];
            EXPECT_LT(outcome.took, c.limit);
            if (arrives) {
                // A failure closes the connection before its message, so only a download that
                // arrives can linger after its last word.
                EXPECT_LT(outcome.lingered, kPromptly) << "the download went on after its outcome";
                EXPECT_EQ(outcome.result, DownloadJob::StepResult::Completed);
                EXPECT_TRUE(outcome.messages.empty()) << testing::PrintToString(outcome.messages);
                EXPECT_TRUE(out.Read(Destination(i)) == bytes) << "the file differs";
            } else {
                EXPECT_EQ(outcome.result, DownloadJob::StepResult::Failed);
                ASSERT_EQ(outcome.messages.size(), 1u);
                EXPECT_THAT(outcome.messages[0], testing::ContainsRegex(c.message));
                EXPECT_EQ(out.Read(Destination(i)), "old contents");
            }
        }
        EXPECT_EQ(out.Entries().size(), static_cast<size_t>(kAtOnce)) << "files left behind";
    }
}

INSTANTIATE_TEST_SUITE_P(Servers, FtpDataConnectionTest, testing::ValuesIn(kDataConnections),
                         [](const auto& p) { return std::string(p.param.name); });

// A server may check or log the file before it reports it as sent: with the library's own
// timeouts the download waits for that as long as common clients do, and the file arrives.
TEST_F(FtpDownloadTest, AReportTenSecondsAfterTheDataStillCompletesTheDownload) {
    FtpTestServer server(root.Path(""), {.reportDelay = 10});
    ASSERT_TRUE(server.Running());
    out.Write("small.bin", "old contents");
    Download download(server.Site(), "small.bin", out.Path("small.bin"), "", FtpSource::Timeouts{});
    const auto started = Clock::now();
    ASSERT_TRUE(download.job.Start()) << testing::PrintToString(download.view.messages);
    EXPECT_EQ(download.Run(), DownloadJob::StepResult::Completed);
    EXPECT_GE(Clock::now() - started, std::chrono::seconds(9)) << "the report was not late";
    EXPECT_TRUE(download.view.messages.empty()) << testing::PrintToString(download.view.messages);
    EXPECT_TRUE(out.Read("small.bin") == RandomBytes(3000, 1)) << "the file differs";
    EXPECT_THAT(out.Entries(), ElementsAre("small.bin"));
}

// How a retrieval that has ended is judged: complete only when its data connection came and the
// server then reported the file as sent.
TEST(FtpSourceJudgeTest, OnlyAReportedTransferOverADataConnectionIsComplete) {
    using Kind = RemoteSource::ReadResult::Kind;
    const struct {
        FtpSource::Ending ending;
        Kind kind;
        int errorCode;
        std::string serverReason = "";
    } cases[] = {
        {{CURLE_OK, true, 226, false}, Kind::End, 0},
        {{CURLE_OK, true, 250, false}, Kind::End, 0},
        {{CURLE_OK, false, 226, false}, Kind::Unconfirmed, 0},
        {{CURLE_OK, true, 150, false}, Kind::Unconfirmed, 0},
        {{CURLE_OK, true, 0, false}, Kind::Unconfirmed, 0},
        {{CURLE_ABORTED_BY_CALLBACK, true, 150, true}, Kind::Unconfirmed, 0},
        {{CURLE_ABORTED_BY_CALLBACK, true, 150, false}, Kind::Failed, CURLE_ABORTED_BY_CALLBACK},
        {{CURLE_RECV_ERROR, true, 150, false}, Kind::Failed, CURLE_RECV_ERROR},
        {{CURLE_FTP_ACCEPT_TIMEOUT, false, 150, false}, Kind::Failed, CURLE_FTP_ACCEPT_TIMEOUT},
        {{CURLE_REMOTE_FILE_NOT_FOUND, false, 550, false},
         Kind::NotFound,
         CURLE_REMOTE_FILE_NOT_FOUND},
        // A refusal is quoted; a preliminary reply is no reason.
        {{CURLE_FTP_ACCEPT_FAILED, false, 425, false, "425 Can't open data connection."},
         Kind::Failed,
         CURLE_FTP_ACCEPT_FAILED,
         "425 Can't open data connection."},
        {{CURLE_PARTIAL_FILE, true, 426, false, "426 Transfer aborted."},
         Kind::Failed,
         CURLE_PARTIAL_FILE,
         "426 Transfer aborted."},
        {{CURLE_RECV_ERROR, true, 150, false, "150 Opening data connection."},
         Kind::Failed,
         CURLE_RECV_ERROR},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "result " << c.ending.result << ", connected " << c.ending.dataConnected
                     << ", reply " << c.ending.lastReply << ", overdue "
                     << c.ending.confirmationOverdue);
        const RemoteSource::ReadResult judged = FtpSource::Judge(c.ending);
        EXPECT_EQ(judged.kind, c.kind);
        EXPECT_EQ(judged.errorCode, c.errorCode);
        EXPECT_EQ(judged.serverReason, c.serverReason);
    }
}

} // namespace
