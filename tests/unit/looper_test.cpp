/*
 * Tests the looper and window layer that the other tests build on. RecordingApp logs the code of
 * every message its handlers see, so the first test can check that messages queued before Run are
 * handled in order and that nothing after an accepted quit request is handled. The WindowWithView
 * fixture puts a NoteView, which passes the first string it gets to a promise, into a window. Its
 * tests check that such messages are delivered, that they stop once the window has quit, and that
 * a removed view gets none. The last tests check BTextView's append and scroll clamp and, when
 * thread checks are built in, that calls from a foreign thread abort.
 */
#include "app/Application.h"
#include "app/Messenger.h"
#include "interface/TextView.h"
#include "interface/Window.h"

#include <gtest/gtest.h>

#include <future>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace {

// The about and quit hooks push the same codes MessageReceived would, so seen reads the same
// whichever route the looper takes for those two messages.
class RecordingApp : public BApplication {
public:
    RecordingApp() : BApplication("application/x-vnd.test") {}
    void MessageReceived(BMessage* message) override { seen.push_back(message->what); }
    void AboutRequested() override { seen.push_back(B_ABOUT_REQUESTED); }
    bool QuitRequested() override
    {
        seen.push_back(B_QUIT_REQUESTED);
        // Accepting the quit ends Run, which is why the "late" message queued after it is never
        // expected in seen.
        return true;
    }
    std::vector<uint32> seen;
};

class NoteView : public BView {
public:
    explicit NoteView(std::promise<std::string>* done)
        : BView(BRect(0, 0, 9, 9), "note", B_FOLLOW_NONE, 0), done(done)
    {}
    void MessageReceived(BMessage* message) override
    {
        const char* text = nullptr;
        // Messages without a "str" field are ignored. A std::promise takes a value only once, so
        // each NoteView expects at most one such message.
        if (message->FindString("str", &text) == B_OK)
            done->set_value(text);
    }
    // Points at the fixture's promise, which is declared before the view.
    std::promise<std::string>* done;
};

}  // namespace

TEST(Looper, MessagesPostedBeforeRunWaitAndComeInOrder)
{
    RecordingApp app;
    // All five are queued before Run starts the loop, so the queue holds them in the order they
    // were sent.
    BMessenger(&app).SendMessage(fourcc("one_"));
    BMessenger(&app).SendMessage(B_ABOUT_REQUESTED);
    BMessenger(&app).SendMessage(fourcc("two_"));
    BMessenger(&app).SendMessage(B_QUIT_REQUESTED);
    BMessenger(&app).SendMessage(fourcc("late"));
    app.Run();
    EXPECT_EQ(app.seen, (std::vector<uint32>{fourcc("one_"), B_ABOUT_REQUESTED, fourcc("two_"),
                                             B_QUIT_REQUESTED}));
}

// A window holding one view that reports the first text it is sent.
struct WindowWithView : testing::Test {
    RecordingApp app;
    std::promise<std::string> done;
    // towindow below is initialized from this pointer, which works because members are initialized
    // in declaration order and window comes first.
    BWindow* window = new BWindow(BRect(0, 0, 99, 99), "test", B_DOCUMENT_WINDOW, 0);
    NoteView* view = new NoteView(&done);
    BMessenger toview;
    BMessenger towindow{window};

    WindowWithView()
    {
        window->AddChild(view);
        // Made in the body, after AddChild has given the view its window.
        toview = BMessenger(view);
    }

    static BMessage note(const char* text)
    {
        BMessage message(fourcc("prnt"));
        message.AddString("str", text);
        return message;
    }
};

TEST_F(WindowWithView, TheViewGetsItsMessagesOnTheWindowThreadAndAClosedWindowDropsThem)
{
    window->Show();
    const BMessage message = note("hello");
    EXPECT_EQ(toview.SendMessage(&message), B_OK);
    auto result = done.get_future();
    // The bounded wait turns a lost message into a failure instead of a hang.
    ASSERT_EQ(result.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    EXPECT_EQ(result.get(), "hello");

    EXPECT_EQ(towindow.SendMessage(B_QUIT_REQUESTED), B_OK);
    // Polls in 1 ms steps for at most about half a second while the window's thread shuts down.
    for (int i = 0; i < 500 && towindow.IsValid(); i++)
        snooze(1000);
    EXPECT_FALSE(towindow.IsValid());
    // With the window gone, the send itself fails with B_BAD_PORT_ID.
    EXPECT_EQ(toview.SendMessage(&message), B_BAD_PORT_ID);
}

TEST_F(WindowWithView, ARemovedViewNoLongerGetsMessages)
{
    // The view is removed before Show and so belongs to no window, which is why the test deletes
    // it at the end.
    window->RemoveChild(view);
    window->Show();
    const BMessage message = note("lost");
    toview.SendMessage(&message);
    towindow.SendMessage(B_QUIT_REQUESTED);
    auto result = done.get_future();
    EXPECT_EQ(result.wait_for(std::chrono::milliseconds(200)), std::future_status::timeout);
    delete view;
}

TEST(TextView, InsertAppendsAndScrollStaysInTheText)
{
    BTextView text(BRect(0, 0, 99, 99), "t", BRect(10, 10, 89, 89), B_FOLLOW_NONE, B_WILL_DRAW);
    text.MakeEditable(false);
    text.Insert("first line");
    text.Insert(" runs on\n");
    EXPECT_STREQ(text.Text(), "first line runs on\n");
    // The text is 19 characters long, so asking for offset 69 leaves ScrollOffset at 19.
    text.ScrollToOffset(text.TextLength() + 50);
    EXPECT_EQ(text.ScrollOffset(), text.TextLength());
}

// Once a window's thread runs, its views and their drawing belong to it: the same calls from
// another thread abort with the call's name (builds with RUK_CHECK_THREADS, as the tests').
struct OffThreadCall {
    const char* what;
    const char* call;
    void (*make)(BWindow* window, BView* view);
};

void PrintTo(const OffThreadCall& c, std::ostream* out)
{
    *out << c.what;
}

class OffThread : public testing::TestWithParam<OffThreadCall> {};

TEST_P(OffThread, AbortsWithTheCallsName)
{
    // Without the checks none of these calls abort, so the cases would fail instead of testing
    // anything.
    if (!BLooper::CheckingThreads())
        GTEST_SKIP() << "built without RUK_CHECK_THREADS";
    // The threadsafe style runs the statement in a freshly started copy of the binary instead of a
    // bare fork of a process that may already hold threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const OffThreadCall c = GetParam();
    EXPECT_DEATH(
        {
            RecordingApp app;
            auto* window = new BWindow(BRect(0, 0, 99, 99), "test", B_DOCUMENT_WINDOW, 0);
            auto* view = new BView(BRect(0, 0, 9, 9), "v", B_FOLLOW_NONE, B_WILL_DRAW);
            window->AddChild(view);  // before Show(): the building thread may
            window->Show();
            while (window->Thread() == std::thread::id())
                snooze(1000);
            c.make(window, view);
        },
        std::string(c.call) + " called off the thread of looper \"test\"");
}

// The name generator and PrintTo both use the case's what field to name each instance.
INSTANTIATE_TEST_SUITE_P(
    Cases, OffThread,
    testing::Values(OffThreadCall{"window_child", "BWindow::AddChild",
                                  [](BWindow* w, BView*) {
                                      w->AddChild(
                                          new BView(BRect(0, 0, 9, 9), "x", B_FOLLOW_NONE, 0));
                                  }},
                    OffThreadCall{"window_lookup", "BWindow::FindView",
                                  [](BWindow* w, BView*) { w->FindView("v"); }},
                    OffThreadCall{"view_drawing", "BView::FillRect",
                                  [](BWindow*, BView* v) { v->FillRect(BRect(0, 0, 5, 5)); }},
                    OffThreadCall{"view_layout", "BView::ResizeTo",
                                  [](BWindow*, BView* v) { v->ResizeTo(20, 20); }}),
    [](const auto& info) { return std::string(info.param.what); });
