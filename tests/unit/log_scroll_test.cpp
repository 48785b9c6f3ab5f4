// A log view read back: the mouse wheel scrolls it by lines between its oldest line and its
// end, a new line brings the end back, and after it grows it shows as many lines as fit.

#include "app/Application.h"
#include "app/Messenger.h"
#include "interface/InterfaceDefs.h"
#include "interface/Window.h"
#include "logboard.h"

#include <gtest/gtest.h>

#include <future>
#include <string>
#include <vector>

namespace {

using ruktest::logboard;
using ruktest::picture;

// "line 1\n" to "line n\n"; shown in a 15-line view with the empty line after the last.
std::vector<std::string> numbered(int from, int to)
{
    std::vector<std::string> lines;
    for (int i = from; i <= to; i++)
        lines.push_back("line " + std::to_string(i) + "\n");
    return lines;
}

// A log that holds the lines from..to and was never scrolled: line from at the top.
std::vector<uint8> showing(int from, int to = 50)
{
    std::string text;
    for (const std::string& line : numbered(from, to))
        text += line;
    logboard board;
    board.log->SetText(text.c_str());
    return board.picture();
}

BMessage wheel(float steps)
{
    BMessage message(B_MOUSE_WHEEL_CHANGED);
    message.AddFloat("be:wheel_delta_y", steps);
    return message;
}

void turn(BTextView* view, float steps)
{
    BMessage message = wheel(steps);
    view->MessageReceived(&message);
}

TEST(LogScroll, TheWheelScrollsByLinesFromTheOldestLineToTheEnd)
{
    logboard board;
    board.append(numbered(1, 50));
    const std::vector<uint8> end = board.picture();
    ASSERT_EQ(end, picture(numbered(36, 50))) << "the end: lines 37 to 50 and the empty one";

    turn(board.log, -1);
    EXPECT_EQ(board.picture(), showing(34)) << "one step up: three lines";
    turn(board.log, -0.5f);
    turn(board.log, -0.5f);
    EXPECT_EQ(board.picture(), showing(31)) << "two half steps make one";
    turn(board.log, -100);
    EXPECT_EQ(board.picture(), showing(1)) << "up to the oldest line";
    turn(board.log, 2);
    EXPECT_EQ(board.picture(), showing(7));
    turn(board.log, 100);
    EXPECT_EQ(board.picture(), end) << "down to the end, and no further";
}

TEST(LogScroll, ScrollsNoFurtherUpThanTheOldestLineTheLogStillKeeps)
{
    logboard board;
    const std::string text(100, 'z');
    for (int i = 0; i < 1000; i++)
        appendtolog(board.log, (text + std::to_string(i) + "\n").c_str(), 8 * 1024);
    turn(board.log, -1000);
    EXPECT_EQ(board.log->ScrollOffset(), 0);
    // As the same text in a log that was never scrolled.
    logboard fresh;
    fresh.log->SetText(board.log->Text());
    EXPECT_EQ(board.picture(), fresh.picture());
    EXPECT_EQ(std::string(board.log->Text()).substr(0, 100), text) << "a whole line";
}

TEST(LogScroll, ANewLineBringsTheEndBackIntoSight)
{
    logboard board;
    board.append(numbered(1, 50));
    turn(board.log, -5);
    ASSERT_NE(board.picture(), picture(numbered(1, 50)));
    board.append({"line 51\n"});
    EXPECT_EQ(board.picture(), picture(numbered(1, 51)));

    turn(board.log, -5);
    board.log->Insert("line 52\n");
    EXPECT_EQ(board.picture(), picture(numbered(1, 52))) << "also a plain Insert at the end";
}

// As the client's window does when it is shrunk and grown back.
void fit(BTextView* view, float bottom)
{
    view->ResizeTo(399, bottom);
    view->ScrollToOffset(0);
    view->ScrollToOffset(view->TextLength());
    view->SetTextRect(BRect(10, 10, 389, bottom - 10));
}

TEST(LogScroll, ShowsAsManyLinesAsFitAfterGrowing)
{
    logboard board;
    board.append(numbered(1, 50));
    fit(board.log, 99);
    board.log->Draw(board.log->Bounds());
    fit(board.log, 299);
    EXPECT_EQ(board.picture(), picture(numbered(1, 50))) << "no empty room below the last line";

    // Scrolled up while small, it keeps its top line after growing, and fills the view.
    fit(board.log, 99);
    board.log->Draw(board.log->Bounds());
    turn(board.log, -100);
    board.log->SetTextRect(BRect(10, 10, 389, 289));
    board.log->ResizeTo(399, 299);
    EXPECT_EQ(board.picture(), showing(1));
}

// A log view that tells, on its window's thread, the offset it last scrolled to.
class peekedlog : public BTextView {
public:
    explicit peekedlog(BRect frame)
        : BTextView(frame, "log", BRect(5, 5, frame.Width() - 5, frame.Height() - 5), B_FOLLOW_NONE,
                    B_WILL_DRAW)
    {
        MakeEditable(false);
    }

    std::promise<int32> peeked;
    void MessageReceived(BMessage* message) override
    {
        if (message->what == fourcc("peek"))
            peeked.set_value(ScrollOffset());
        else
            BTextView::MessageReceived(message);
    }
};

TEST(LogScroll, TheWheelTurnsTheViewUnderTheMouse)
{
    BApplication app("application/x-vnd.test-logscroll");  // outlives the window's thread
    auto* window = new BWindow(BRect(100, 100, 499, 399), "logs", B_DOCUMENT_WINDOW, 0);
    auto* left = new peekedlog(BRect(0, 0, 199, 299));
    auto* right = new peekedlog(BRect(200, 0, 399, 299));
    window->AddChild(left);
    window->AddChild(right);
    for (peekedlog* log : {left, right}) {
        for (const std::string& line : numbered(1, 50))
            appendtolog(log, line.c_str());
    }
    const int32 length = left->TextLength();
    window->Show();
    const auto offset = [](peekedlog* log) {
        log->peeked = std::promise<int32>();
        std::future<int32> answer = log->peeked.get_future();
        BMessenger(log).SendMessage(fourcc("peek"));
        return answer.get();
    };
    BMessage up = wheel(-1);
    up.AddFloat("x", 300);
    up.AddFloat("y", 150);
    BMessenger(window).SendMessage(&up);
    EXPECT_LT(offset(right), length);
    EXPECT_EQ(offset(left), length);
    BMessenger(window).SendMessage(B_QUIT_REQUESTED);
}

}  // namespace
