// The transfer core driven by a scripted source: every way a download can end.
#include "downloader/DownloadJob.h"

#include "tests/downloader/RecordingView.h"
#include "tests/downloader/ScriptedSource.h"
#include "tests/downloader/TestDirectory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ferrow::DownloadJob;
using ferrow::DownloadRequest;
using testing::ElementsAre;
using Kind = ScriptedSource::Kind;
using FindKind = ferrow::RemoteSource::FindResult::Kind;

namespace {

// Bounds RunToEnd, so a job that never finishes fails its test instead of hanging the run.
constexpr int kStepLimit = 10000;

// Gives each test its own empty directory, scripted source and recording view. A job is built on
// the source and the view, so a test fills in the script before Start and reads the view
// afterwards.
class DownloadJobTest : public testing::Test {
protected:
    // Joins the parts with semicolons and always aims at result.bin in the test's directory. The
    // parse result is dereferenced unchecked, so remote and name must form a text that Parse
    // accepts; refused texts belong in the parser's own tests.
    DownloadRequest Request(const std::string& remote, const std::string& name) const {
        const std::string text = "127.0.0.1;" + remote + ";" + out.Path("result.bin") + ";" + name;
        return *DownloadRequest::Parse(text.c_str()).request;
    }

    // Steps the job until it reports anything but Running. When the limit is reached it returns
    // Running, which no caller expects, so the comparison there fails.
    DownloadJob::StepResult RunToEnd(DownloadJob& job) {
        DownloadJob::StepResult result = DownloadJob::StepResult::Running;
        for (int step = 0; step < kStepLimit && result == DownloadJob::StepResult::Running;
             ++step) {
            result = job.Step();
        }
        return result;
    }

    TestDirectory out;
    ScriptedSource source;
    RecordingView view;
};

// The first piece of 2000 bytes takes two steps, 1024 and then 976, and the second piece of 500
// takes one. That gives the totals 1024, 2000 and 2500, and the pending step adds no progress
// entry of its own.
TEST_F(DownloadJobTest, CopiesInStepsOfAtMostOneKilobyte) {
    const std::string bytes(2500, 'x');
    source.find = {FindKind::Found, 2500, 0};
    source.steps = {
        {Kind::Pending, ""}, {Kind::Data, bytes.substr(0, 2000)}, {Kind::Data, bytes.substr(2000)}};
    const DownloadRequest request = Request("a.bin", "Game data");
    DownloadJob job(request, source, view);
    ASSERT_TRUE(job.Start());
    EXPECT_EQ(RunToEnd(job), DownloadJob::StepResult::Completed);
    EXPECT_EQ(job.Step(), DownloadJob::StepResult::Completed) << "a finished job stays finished";
    EXPECT_THAT(view.headings, ElementsAre("Downloading Game data"));
    ASSERT_EQ(view.progress.size(), 3u);
    EXPECT_EQ(view.progress[0].text, "1024 of 2500");
    EXPECT_EQ(view.progress[1].text, "2000 of 2500");
    EXPECT_EQ(view.progress[2].text, "2500 of 2500");
    EXPECT_TRUE(view.messages.empty());
    EXPECT_EQ(out.Read("result.bin"), bytes);
    // The directory holds the result alone, so no working file outlives a completed job.
    EXPECT_THAT(out.Entries(), ElementsAre("result.bin"));
}

// Sizes past 4 GB count and show correctly.
TEST_F(DownloadJobTest, CountsSizesBeyondThirtyTwoBits) {
    // Cut to 32 bits this size would read 705032704. One step is enough to see the total, so the
    // test leaves the job unfinished rather than supply five billion bytes.
    source.find = {FindKind::Found, 5'000'000'000LL, 0};
    source.steps = {{Kind::Data, std::string(1024, 'x')}};
    const DownloadRequest request = Request("big.bin", "big");
    DownloadJob job(request, source, view);
    ASSERT_TRUE(job.Start());
    EXPECT_EQ(job.Step(), DownloadJob::StepResult::Running);
    ASSERT_EQ(view.progress.size(), 1u);
    EXPECT_EQ(view.progress[0].text, "1024 of 5000000000");
    EXPECT_EQ(view.progress[0].total, 5'000'000'000LL);
    EXPECT_EQ(job.Size(), 5'000'000'000LL);
}

// With no announced size the bytes received so far also stand in as the total, so after steps of
// 1024 and 476 bytes the text reads "1500 of 1500".
TEST_F(DownloadJobTest, UnknownSizeShowsWhatHasArrived) {
    source.find = {FindKind::Found, ferrow::RemoteSource::kUnknownSize, 0};
    source.steps = {{Kind::Data, std::string(1500, 'y')}};
    const DownloadRequest request = Request("a.bin", "a");
    DownloadJob job(request, source, view);
    ASSERT_TRUE(job.Start());
    EXPECT_EQ(RunToEnd(job), DownloadJob::StepResult::Completed);
    ASSERT_EQ(view.progress.size(), 2u);
    EXPECT_EQ(view.progress[1].text, "1500 of 1500");
    EXPECT_EQ(out.Read("result.bin"), std::string(1500, 'y'));
}

// One way for Start to fail: what the source answers at each stage, and the single message the
// view must get. A connectCode of 0 lets the connection succeed, so the later stages are reached.
struct StartFailure {
    const char* name;
    int connectCode;
    ferrow::RemoteSource::FindResult find;
    bool opens;
    const char* message;
};

// GoogleTest finds this overload by the argument's type and prints the case name in failure output
// instead of the raw bytes of the struct.
void PrintTo(const StartFailure& c, std::ostream* out) {
    *out << c.name;
}

class DownloadJobStartTest : public DownloadJobTest,
                             public testing::WithParamInterface<StartFailure> {};

// Start must report the failure itself, exactly once, and close the source. More than one close is
// allowed. The destination directory stays empty, so nothing may be left behind by a start that
// fails.
TEST_P(DownloadJobStartTest, ReportsAndLeavesNothing) {
    const StartFailure& c = GetParam();
    source.connectCode = c.connectCode;
    source.find = c.find;
    source.opens = c.opens;
    const DownloadRequest request = Request("pub/a.bin", "a");
    DownloadJob job(request, source, view);
    EXPECT_FALSE(job.Start());
    EXPECT_THAT(view.messages, ElementsAre(c.message));
    EXPECT_GE(source.closes, 1);
    EXPECT_TRUE(out.Entries().empty());
}

// The cases follow the order of the stages. A failed connect wins although the script would find
// and open the file, and a lookup that breaks off reports its own code, 56, in the same words. A
// file that is not found and one that does not open read alike to the user.
const StartFailure kStartFailures[] = {
    {"ConnectFails", 7, {FindKind::Found, 10, 0}, true, "Establishing FTP connection failed, RC=7"},
    {"FindBreaksOff",
     0,
     {FindKind::Failed, 0, 56},
     true,
     "Establishing FTP connection failed, RC=56"},
    {"NotFound", 0, {FindKind::NotFound, 0, 0}, true, "File pub/a.bin not found on FTP server."},
    {"OpenFails", 0, {FindKind::Found, 10, 0}, false, "File pub/a.bin not found on FTP server."},
};

// The name becomes part of the test's name, so it must be unique within the table and consist of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Failures, DownloadJobStartTest, testing::ValuesIn(kStartFailures),
                         [](const auto& p) { return std::string(p.param.name); });

// One way for a started transfer to fail: the size announced by the lookup, the reads the source
// then plays in order, and the message expected.
struct TransferFailure {
    const char* name;
    int64_t announced;
    std::deque<ScriptedSource::Step> steps;
    const char* message;
};

void PrintTo(const TransferFailure& c, std::ostream* out) {
    *out << c.name;
}

class DownloadJobTransferTest : public DownloadJobTest,
                                public testing::WithParamInterface<TransferFailure> {};

// Whatever breaks the transfer, the old destination stays as it was and no other file is left.
TEST_P(DownloadJobTransferTest, FailsAndKeepsTheOldDestination) {
    const TransferFailure& c = GetParam();
    // The old file is written before the job exists, so an early truncation or a late replacement
    // would both show in the checks below.
    out.Write("result.bin", "old contents");
    source.find = {FindKind::Found, c.announced, 0};
    source.steps = c.steps;
    const DownloadRequest request = Request("a.bin", "a");
    DownloadJob job(request, source, view);
    // Every case gets past the start; the failure has to come out of a step.
    ASSERT_TRUE(job.Start());
    EXPECT_EQ(RunToEnd(job), DownloadJob::StepResult::Failed);
    EXPECT_THAT(view.messages, ElementsAre(c.message));
    EXPECT_EQ(out.Read("result.bin"), "old contents");
    EXPECT_THAT(out.Entries(), ElementsAre("result.bin"));
    EXPECT_EQ(job.Step(), DownloadJob::StepResult::Failed) << "a finished job stays finished";
}

// A clean end does not make a download complete: 2000 bytes of an announced 3000 still fail. Going
// over is caught just as strictly, since a first step of up to 1024 bytes already passes an
// announced 1000. A refusal on the first read, after the lookup found the file, uses the same
// words as a refusal at the start.
const TransferFailure kTransferFailures[] = {
    {"EndsShort",
     3000,
     {{Kind::Data, std::string(2000, 'a')}, {Kind::End, ""}},
     "File a.bin: 2000 of 3000 bytes received."},
    {"SendsMore",
     1000,
     {{Kind::Data, std::string(2000, 'a')}, {Kind::End, ""}},
     "File a.bin: more than the announced 1000 bytes received."},
    // The first step beyond the announcement ends the job, not the end of the data.
    {"SendsMoreWithoutEnd",
     100,
     {{Kind::Data, std::string(1000, 'a')}, {Kind::Failed, "", 56}},
     "File a.bin: more than the announced 100 bytes received."},
    {"ReadBreaksOff",
     3000,
     {{Kind::Data, std::string(1000, 'a')}, {Kind::Failed, "", 56}},
     "Reading a.bin from the FTP server failed, RC=56"},
    {"RefusedOnRetrieve", 3000, {{Kind::NotFound, ""}}, "File a.bin not found on FTP server."},
    // A server that says why is quoted instead of a code.
    {"ServerGivesItsReason",
     3000,
     {{Kind::Failed, "", 10, "425 Can't open data connection."}},
     "Reading a.bin from the FTP server failed: 425 Can't open data connection."},
    // Without an announced size, only the server's report tells a whole file from a cut one.
    {"EndsWithoutTheServersReport",
     ferrow::RemoteSource::kUnknownSize,
     {{Kind::Data, std::string(500, 'a')}, {Kind::Unconfirmed, ""}},
     "File a.bin: the FTP server did not confirm the transfer."},
};

INSTANTIATE_TEST_SUITE_P(Failures, DownloadJobTransferTest, testing::ValuesIn(kTransferFailures),
                         [](const auto& p) { return std::string(p.param.name); });

// Three steps of 1024 bytes leave the job at 3072 of 10000 when it is cancelled. The partial data
// must vanish, the source must be closed and the old file must survive.
TEST_F(DownloadJobTest, CancelKeepsTheOldDestination) {
    out.Write("result.bin", "old contents");
    source.find = {FindKind::Found, 10000, 0};
    source.steps = {{Kind::Data, std::string(10000, 'z')}};
    const DownloadRequest request = Request("a.bin", "a");
    DownloadJob job(request, source, view);
    ASSERT_TRUE(job.Start());
    for (int step = 0; step < 3; ++step) {
        ASSERT_EQ(job.Step(), DownloadJob::StepResult::Running);
    }
    job.Cancel();
    EXPECT_EQ(job.Copied(), 3072);
    EXPECT_TRUE(view.messages.empty()) << "a cancel is the user's own choice";
    EXPECT_EQ(out.Read("result.bin"), "old contents");
    EXPECT_THAT(out.Entries(), ElementsAre("result.bin"));
    EXPECT_GE(source.closes, 1);
}

// The path is a function because the test directory is known only while the test runs; lambdas
// without captures convert to this pointer.
struct DestinationCase {
    const char* name;
    std::string (*path)(const TestDirectory&);
};

const DestinationCase kUnwritable[] = {
    {"MissingFolder", [](const TestDirectory& d) { return d.Path("no/such/folder/a.bin"); }},
    {"IsAFolder", [](const TestDirectory& d) { return d.Path("folder"); }},
    {"EmptyName", [](const TestDirectory& d) { return d.Path("folder") + "/"; }},
};

// An unwritable destination is refused by Start, before any transfer, and the message quotes the
// path as given. The text is built here rather than by Request, which always uses result.bin.
TEST_F(DownloadJobTest, RefusesDestinationsThatCannotBeWritten) {
    // Two of the cases need this folder to exist: one names it as the file, the other ends in a
    // slash and so names no file in it.
    std::filesystem::create_directory(out.Path("folder"));
    for (const DestinationCase& c : kUnwritable) {
        SCOPED_TRACE(c.name);
        const std::string destination = c.path(out);
        const std::string text = "127.0.0.1;a.bin;" + destination;
        const DownloadRequest request = *DownloadRequest::Parse(text.c_str()).request;
        // A fresh view for each case, since the message check expects exactly one entry.
        RecordingView seen;
        source.find = {FindKind::Found, 10, 0};
        DownloadJob job(request, source, seen);
        EXPECT_FALSE(job.Start());
        EXPECT_THAT(seen.messages,
                    ElementsAre("Unable to create destination file " + destination + "."));
        EXPECT_THAT(out.Entries(), ElementsAre("folder"));
        EXPECT_TRUE(std::filesystem::is_empty(out.Path("folder")));
    }
}

} // namespace
