// The test FTP server itself: a fault of its own would pass for a fault of the downloader.
#include "tests/downloader/FtpTestServer.h"
#include "tests/downloader/LoopbackSocket.h"
#include "tests/downloader/TestDirectory.h"
#include "tests/support/DescriptorInput.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

using testing::StartsWith;

namespace {

constexpr auto kAnswerLimit = std::chrono::seconds(10);
// The server gives up connecting back after 30 s. The system repeats a connection request that
// found a full queue after 1, 3, 7 and 15 s.
constexpr auto kConnectionBackLimit = std::chrono::seconds(20);

// A connection of ours to a port of 127.0.0.1, closed with the object.
class Connection {
public:
    explicit Connection(int port) : fd_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        const sockaddr_in address = LoopbackAddress(port);
        connected_ = fd_ >= 0 && ::connect(fd_, reinterpret_cast<const sockaddr*>(&address),
                                           sizeof(address)) == 0;
    }
    ~Connection() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    bool Connected() const { return connected_; }

    bool Send(const std::string& text) const {
        return ::send(fd_, text.data(), text.size(), MSG_NOSIGNAL) ==
               static_cast<ssize_t>(text.size());
    }

    // The next line, without its CR LF.
    std::optional<std::string> Line(std::chrono::milliseconds limit) const {
        std::optional<std::string> line = ReadLineFrom(fd_, limit);
        if (line && line->ends_with('\r')) {
            line->pop_back();
        }
        return line;
    }

    // True once the peer has closed its end, whatever it sent before.
    bool ClosedByPeer(std::chrono::milliseconds limit) const {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (ReadableBefore(fd_, deadline)) {
            char ignored[256];
            const ssize_t count = ::read(fd_, ignored, sizeof(ignored));
            if (count <= 0) {
                return count == 0;
            }
        }
        return false;
    }

private:
    int fd_ = -1;
    bool connected_ = false;
};

// A port the server connects back to. Up to backlog + 1 connections wait there to be accepted;
// while that many wait, a further one stays pending until TakeWaiting makes room.
class Listener {
public:
    explicit Listener(int backlog) {
        listening_ = socket_.Port() != 0 && ::listen(socket_.Descriptor(), backlog) == 0;
    }

    bool Listening() const { return listening_; }
    int Port() const { return socket_.Port(); }
    // Only when a connection is known to wait: accept blocks otherwise.
    void TakeWaiting() const { ::close(::accept(socket_.Descriptor(), nullptr, nullptr)); }

private:
    LoopbackSocket socket_;
    bool listening_ = false;
};

// An anonymous session on the control connection.
class Session {
public:
    explicit Session(const FtpTestServer& server) : connection_(server.Port()) {}

    bool LogIn() {
        return connection_.Connected() && Reply().starts_with("220 ") &&
               Command("USER anonymous").starts_with("331 ") &&
               Command("PASS guest").starts_with("230 ");
    }

    void Send(const std::string& line) { connection_.Send(line + "\r\n"); }
    std::string Command(const std::string& line) {
        Send(line);
        return Reply();
    }

    // The last line of the next reply; "" when none came in time.
    std::string Reply(std::chrono::milliseconds limit = kAnswerLimit) {
        while (std::optional<std::string> line = connection_.Line(limit)) {
            if (line->size() > 3 && (*line)[3] == ' ') {
                return *line;
            }
        }
        return "";
    }

    bool ClosedByServer() { return connection_.ClosedByPeer(kAnswerLimit); }

    static std::string ConnectBackTo(const Listener& listener) {
        return "EPRT |1|127.0.0.1|" + std::to_string(listener.Port()) + "|";
    }

private:
    Connection connection_;
};

// A session that ends while another session's connection back is still being made must leave
// that connection alone: the server's descriptor numbers are reused from one session to the next.
TEST(FtpTestServerTest, AnEndingSessionLeavesAnotherSessionsConnectionBackAlone) {
    TestDirectory root;
    root.Write("small.bin", "some bytes");
    FtpTestServer server(root.Path(""));
    ASSERT_TRUE(server.Running());
    Session ending(server);
    Session waiting(server);
    ASSERT_TRUE(ending.LogIn());
    ASSERT_TRUE(waiting.LogIn());

    // A whole retrieval, after which the server has closed its data connection.
    const Listener data(1);
    ASSERT_TRUE(data.Listening());
    ASSERT_THAT(ending.Command(Session::ConnectBackTo(data)), StartsWith("200 "));
    ASSERT_THAT(ending.Command("RETR small.bin"), StartsWith("125 "));
    ASSERT_THAT(ending.Reply(), StartsWith("226 "));

    // The other session's connection back is pending, as on a busy machine: its queue is full.
    const Listener full(0);
    ASSERT_TRUE(full.Listening());
    const Connection queued(full.Port());
    ASSERT_TRUE(queued.Connected());
    waiting.Send(Session::ConnectBackTo(full));
    // The server reads a session's commands in order: once SYST is answered, it is connecting back.
    ASSERT_THAT(waiting.Command("SYST"), StartsWith("215 "));

    ASSERT_THAT(ending.Command("QUIT"), StartsWith("221 "));
    ASSERT_TRUE(ending.ClosedByServer());
    full.TakeWaiting();
    EXPECT_THAT(waiting.Reply(kConnectionBackLimit), StartsWith("200 "))
        << "the connection back was not made";
}

} // namespace
