// The library loaded by a host with a display: the real "FTP Progress" dialog and message boxes,
// on a private Xvfb display. A watcher on the GTK main loop, which the dialog's modal loop keeps
// running, looks at the library's windows and answers them the way a user would.
#include "tests/downloader/FerrowLibrary.h"
#include "tests/downloader/FtpTestServer.h"
#include "tests/downloader/TestDirectory.h"
#include "tests/support/XvfbDisplay.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <memory>
#include <regex>
#include <set>
#include <thread>

// Last: Xlib's macros (None, Status, ...) would break the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <gdk/gdkx.h>

using testing::Contains;
using testing::ElementsAre;

// GTK, GLib, fontconfig and D-Bus keep allocations for the life of the process on purpose (type
// tables, font caches, the bus connection); only those are kept out of the leak report, so a leak
// of the library's own still fails the test.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libgtk-3.so\n"
           "leak:libgdk-3.so\n"
           "leak:libglib-2.0.so\n"
           "leak:libgobject-2.0.so\n"
           "leak:libgio-2.0.so\n"
           "leak:libpango-1.0.so\n"
           "leak:libpangoft2-1.0.so\n"
           "leak:libcairo.so\n"
           "leak:libfontconfig.so\n"
           "leak:libdbus-1.so\n"
           "leak:libX11.so\n"
           "leak:libatk-bridge-2.0.so\n";
}

namespace {

constexpr guint kWatchMilliseconds = 15;
constexpr gint64 kWatchLimitMicroseconds = 60 * G_USEC_PER_SEC;

// The library takes the bytes as fast as they come; from a server this slow a download of some
// tens of kilobytes stays on screen for about a second, long enough for the watcher to see it.
const FtpTestServer::Behaviour kSlowEnoughToWatch{.sendRate = 32 * 1024};

// The three ways a user ends the dialog early.
enum class Ending { CancelButton, EscapeKey, CloseBox };

// What the watcher saw, and what it was told to do.
struct Watcher {
    int64_t markBytes = -1; // count the looks at the dialog once this much has arrived
    int looksAtMark = 0;    // how often the watcher ran while the dialog showed that much
    int cancelAtLook = 0;   // end the dialog on this look at the mark; 0: never
    Ending ending = Ending::CancelButton;
    gint64 cancelledAt = 0;
    std::set<std::string> dialogTexts;
    std::vector<std::string> messages;
    std::vector<std::string> messageTitles;
    double highestFraction = 0;
    bool dialogSeen = false;
    bool dialogModal = false;
    Window dialogOwner = 0;
    bool cancelled = false;
    gint64 started = g_get_monotonic_time();
    guint source = 0;
};

void CollectWidgets(GtkWidget* widget, std::vector<GtkWidget*>& found) {
    found.push_back(widget);
    if (GTK_IS_CONTAINER(widget)) {
        gtk_container_forall(
            GTK_CONTAINER(widget),
            [](GtkWidget* child, gpointer list) {
                CollectWidgets(child, *static_cast<std::vector<GtkWidget*>*>(list));
            },
            &found);
    }
}

int64_t CopiedIn(const std::string& text) {
    static const std::regex kCount("([0-9]+) of [0-9]+");
    std::smatch match;
    return std::regex_match(text, match, kCount) ? std::stoll(match[1]) : -1;
}

Window TransientOwner(GtkWidget* window) {
    GdkWindow* own = gtk_widget_get_window(window);
    Window owner = 0;
    if (own != nullptr) {
        XGetTransientForHint(GDK_WINDOW_XDISPLAY(own), GDK_WINDOW_XID(own), &owner);
    }
    return owner;
}

void EndEarly(Ending ending, GtkWidget* dialog, GtkWidget* cancel) {
    switch (ending) {
    case Ending::CancelButton:
        gtk_button_clicked(GTK_BUTTON(cancel));
        break;
    case Ending::EscapeKey:
        // The signal Esc is bound to in every dialog.
        g_signal_emit_by_name(dialog, "close");
        break;
    case Ending::CloseBox:
        gtk_window_close(GTK_WINDOW(dialog));
        break;
    }
}

void LookAtProgressDialog(Watcher& watcher, GtkWidget* dialog) {
    watcher.dialogSeen = true;
    watcher.dialogModal = gtk_window_get_modal(GTK_WINDOW(dialog));
    watcher.dialogOwner = TransientOwner(dialog);
    std::vector<GtkWidget*> widgets;
    CollectWidgets(dialog, widgets);
    GtkWidget* cancel = nullptr;
    int64_t copied = 0;
    for (GtkWidget* widget : widgets) {
        if (GTK_IS_LABEL(widget)) {
            const std::string text = gtk_label_get_text(GTK_LABEL(widget));
            watcher.dialogTexts.insert(text);
            copied = std::max(copied, CopiedIn(text));
        } else if (GTK_IS_PROGRESS_BAR(widget)) {
            watcher.highestFraction = std::max(
                watcher.highestFraction, gtk_progress_bar_get_fraction(GTK_PROGRESS_BAR(widget)));
        } else if (GTK_IS_BUTTON(widget)) {
            cancel = widget;
        }
    }
    if (watcher.markBytes >= 0 && copied >= watcher.markBytes) {
        ++watcher.looksAtMark;
    }
    if (cancel != nullptr && watcher.cancelAtLook > 0 && !watcher.cancelled &&
        watcher.looksAtMark >= watcher.cancelAtLook) {
        watcher.cancelled = true;
        watcher.cancelledAt = g_get_monotonic_time();
        EndEarly(watcher.ending, dialog, cancel);
    }
}

gboolean Watch(gpointer data) {
    auto& watcher = *static_cast<Watcher*>(data);
    const bool overdue = g_get_monotonic_time() - watcher.started > kWatchLimitMicroseconds;
    GList* windows = gtk_window_list_toplevels();
    for (GList* item = windows; item != nullptr; item = item->next) {
        GtkWidget* window = GTK_WIDGET(item->data);
        if (!gtk_widget_get_visible(window)) {
            continue;
        }
        if (GTK_IS_MESSAGE_DIALOG(window)) {
            gchar* text = nullptr;
            g_object_get(window, "text", &text, nullptr);
            watcher.messages.emplace_back(text ? text : "");
            watcher.messageTitles.emplace_back(gtk_window_get_title(GTK_WINDOW(window)));
            g_free(text);
            gtk_dialog_response(GTK_DIALOG(window), GTK_RESPONSE_OK);
        } else if (g_strcmp0(gtk_window_get_title(GTK_WINDOW(window)), "FTP Progress") == 0) {
            LookAtProgressDialog(watcher, window);
            if (overdue) {
                gtk_dialog_response(GTK_DIALOG(window), GTK_RESPONSE_CANCEL);
            }
        }
    }
    g_list_free(windows);
    return G_SOURCE_CONTINUE;
}

class ProgressDialogTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        display = std::make_unique<XvfbDisplay>();
        displayOpen = display->Running() && gtk_init_check(nullptr, nullptr);
    }
    static void TearDownTestSuite() { display.reset(); }

    void SetUp() override {
        ASSERT_TRUE(displayOpen) << "no Xvfb display";
        ASSERT_TRUE(library.Loaded()) << library.Error();
        root.Write("data.bin", data);
    }

    int32_t Download(uint32_t window, const std::string& text, Watcher& watcher) {
        watcher.source = g_timeout_add(kWatchMilliseconds, &Watch, &watcher);
        const int32_t result = library.DownloadFile(window, text);
        g_source_remove(watcher.source);
        return result;
    }

    static std::unique_ptr<XvfbDisplay> display;
    static bool displayOpen;
    const std::string data = std::string(20000, 'a') + std::string(20000, 'b');
    FerrowLibrary library;
    TestDirectory root;
    TestDirectory out;
};

std::unique_ptr<XvfbDisplay> ProgressDialogTest::display;
bool ProgressDialogTest::displayOpen = false;

TEST_F(ProgressDialogTest, ShowsTheDownloadAboveTheHostWindow) {
    FtpTestServer server(root.Path(""), kSlowEnoughToWatch);
    ASSERT_TRUE(server.Running());
    GtkWidget* host = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_widget_show(host);
    const auto hostId = static_cast<uint32_t>(GDK_WINDOW_XID(gtk_widget_get_window(host)));

    Watcher watcher;
    const std::string text = server.Site() + ";data.bin;" + out.Path("data.bin") + ";Test data";
    EXPECT_EQ(Download(hostId, text, watcher), 1);
    EXPECT_TRUE(watcher.dialogSeen);
    EXPECT_TRUE(watcher.dialogModal);
    EXPECT_EQ(watcher.dialogOwner, hostId);
    EXPECT_THAT(watcher.dialogTexts, Contains("Downloading Test data"));
    EXPECT_THAT(watcher.dialogTexts, Contains("Cancel"));
    EXPECT_THAT(watcher.dialogTexts, Contains(testing::MatchesRegex("[0-9]+ of 40000")));
    EXPECT_GT(watcher.highestFraction, 0.0);
    EXPECT_LE(watcher.highestFraction, 1.0);
    EXPECT_TRUE(watcher.messages.empty());
    EXPECT_TRUE(out.Read("data.bin") == data);
    gtk_widget_destroy(host);
}

// A host may pass a window id that names nothing; the dialog then simply has no owner.
TEST_F(ProgressDialogTest, IgnoresAWindowIdThatNamesNoWindow) {
    FtpTestServer server(root.Path(""), kSlowEnoughToWatch);
    ASSERT_TRUE(server.Running());
    Watcher watcher;
    const std::string text = server.Site() + ";data.bin;" + out.Path("data.bin");
    EXPECT_EQ(Download(0x7FFFFF00u, text, watcher), 1);
    EXPECT_TRUE(watcher.dialogSeen);
    EXPECT_EQ(watcher.dialogOwner, 0u);
    EXPECT_THAT(watcher.dialogTexts, Contains("Downloading file"));
    EXPECT_TRUE(out.Read("data.bin") == data);
}

TEST_F(ProgressDialogTest, CancelEndsTheDownloadWithNothingLeft) {
    root.Write("large.bin", std::string(400 * 1024, 'c'));
    FtpTestServer server(root.Path(""), kSlowEnoughToWatch);
    ASSERT_TRUE(server.Running());
    for (const Ending ending : {Ending::CancelButton, Ending::EscapeKey, Ending::CloseBox}) {
        SCOPED_TRACE(static_cast<int>(ending));
        Watcher watcher;
        watcher.markBytes = 5000;
        watcher.cancelAtLook = 1;
        watcher.ending = ending;
        const std::string text = server.Site() + ";large.bin;" + out.Path("large.bin");
        EXPECT_EQ(Download(0, text, watcher), 0);
        EXPECT_TRUE(watcher.cancelled);
        EXPECT_LT(watcher.highestFraction, 1.0);
        EXPECT_TRUE(watcher.messages.empty());
        EXPECT_TRUE(out.Entries().empty());
    }
}

TEST_F(ProgressDialogTest, FailuresAreShownInAMessageBox) {
    FtpTestServer server(root.Path(""));
    ASSERT_TRUE(server.Running());
    const struct {
        std::string text;
        std::string message;
    } cases[] = {
        {"127.0.0.1", "No FTP Filename specified in string parameter."},
        {server.Site() + ";nosuch.bin;" + out.Path("x.bin"),
         "File nosuch.bin not found on FTP server."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        Watcher watcher;
        EXPECT_EQ(Download(0, c.text, watcher), 0);
        EXPECT_THAT(watcher.messages, ElementsAre(c.message));
        EXPECT_THAT(watcher.messageTitles, ElementsAre("ferrow"));
    }
    EXPECT_TRUE(out.Entries().empty());
}

// A server that reports the file only seconds after the data: the download waits for the report
// and completes, and the dialog is served all the while, its count at the whole file.
TEST_F(ProgressDialogTest, AReportThatComesLateCompletesTheDownloadWhileTheDialogIsServed) {
    FtpTestServer server(root.Path(""), {.reportDelay = 3});
    ASSERT_TRUE(server.Running());
    Watcher watcher;
    watcher.markBytes = static_cast<int64_t>(data.size());
    const std::string text = server.Site() + ";data.bin;" + out.Path("data.bin");
    EXPECT_EQ(Download(0, text, watcher), 1);
    EXPECT_TRUE(watcher.messages.empty()) << testing::PrintToString(watcher.messages);
    EXPECT_TRUE(out.Read("data.bin") == data);
    // Every 15 ms for about three seconds; a dialog held still by the wait is looked at never.
    EXPECT_GE(watcher.looksAtMark, 10);
}

// Cancel while the server has sent everything but not yet reported it, the dialog showing the
// whole file for a while: the call returns at once, says nothing, and the old file stays.
TEST_F(ProgressDialogTest, CancelWhileTheReportIsAwaitedEndsAtOnceKeepingTheOldFile) {
    FtpTestServer server(root.Path(""), {.reportDelay = 30});
    ASSERT_TRUE(server.Running());
    out.Write("data.bin", "old contents");
    Watcher watcher;
    watcher.markBytes = static_cast<int64_t>(data.size());
    watcher.cancelAtLook = 20;
    const std::string text = server.Site() + ";data.bin;" + out.Path("data.bin");
    EXPECT_EQ(Download(0, text, watcher), 0);
    const gint64 returnedAt = g_get_monotonic_time();
    ASSERT_TRUE(watcher.cancelled);
    // The goal is at once. A download that awaited the report would go on for its 30 s, so half
    // of that tells the two apart on a busy machine too.
    EXPECT_LT(returnedAt - watcher.cancelledAt, 15 * G_USEC_PER_SEC);
    EXPECT_TRUE(watcher.messages.empty()) << testing::PrintToString(watcher.messages);
    EXPECT_EQ(out.Read("data.bin"), "old contents");
    EXPECT_THAT(out.Entries(), ElementsAre("data.bin"));
}

// A host may call from several threads at once: each call shows its own dialog in turn and
// delivers its own file.
TEST_F(ProgressDialogTest, CallsFromSeveralThreadsEachDeliverTheirFile) {
    FtpTestServer server(root.Path(""), kSlowEnoughToWatch);
    ASSERT_TRUE(server.Running());
    constexpr int kCallers = 4;
    std::array<int32_t, kCallers> results{};
    Watcher watcher;
    watcher.source = g_timeout_add(kWatchMilliseconds, &Watch, &watcher);
    std::vector<std::thread> callers;
    for (int i = 0; i < kCallers; ++i) {
        const std::string text = server.Site() + ";data.bin;" +
                                 out.Path("copy" + std::to_string(i)) + ";Copy " +
                                 std::to_string(i);
        callers.emplace_back(
            [this, text, &results, i] { results[i] = library.DownloadFile(0, text); });
    }
    for (std::thread& caller : callers) {
        caller.join();
    }
    g_source_remove(watcher.source);
    EXPECT_THAT(results, testing::Each(1));
    EXPECT_TRUE(watcher.messages.empty()) << testing::PrintToString(watcher.messages);
    for (int i = 0; i < kCallers; ++i) {
        SCOPED_TRACE(i);
        EXPECT_THAT(watcher.dialogTexts, Contains("Downloading Copy " + std::to_string(i)));
        EXPECT_TRUE(out.Read("copy" + std::to_string(i)) == data);
    }
}

} // namespace
