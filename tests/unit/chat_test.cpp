// The chat line between the window thread and the game connection: Enter in the person's
// input field leaves "@text\n" for the next pass (nothing for an empty field), and a newer
// line replaces one not yet sent; a line the connection does not take is reported.

#include "client/clientapp.h"
#include "client/rukcview.h"
#include "interface/Window.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace {

using namespace std::chrono_literals;

// A client that never connects: the cells the view leaves its lines in, and nothing more.
class quietclient : public clientapp {
public:
    quietclient() : clientapp("application/x-vnd.test-chat", "test", "", "", clientargs{}) {}

    using clientapp::send;

private:
    void move() override {}
};

// The line waiting in sb within two seconds, or "" when none came.
std::string nextline(chatline& sb)
{
    char out[protocol::blocksize];
    for (int i = 0; i < 200; i++) {
        if (sb.take(out))
            return out;
        std::this_thread::sleep_for(10ms);
    }
    return "";
}

TEST(ChatLine, ANewerLineReplacesOneNotYetSentAndLongOnesAreCut)
{
    chatline sb;
    char out[protocol::blocksize];
    EXPECT_FALSE(sb.take(out));
    sb.put("@first\n");
    sb.put("@second\n");
    ASSERT_TRUE(sb.take(out));
    EXPECT_STREQ(out, "@second\n");
    EXPECT_FALSE(sb.take(out)) << "a line goes out once";

    sb.put(std::string(300, 'z').c_str());
    ASSERT_TRUE(sb.take(out));
    EXPECT_EQ(std::string(out), std::string(255, 'z'));
}

TEST(ChatLine, EnterInTheInputFieldLeavesTheLineAndClearsTheField)
{
    quietclient app;  // outlives the window's thread
    BWindow* window = new BWindow(BRect(100, 100, 499, 399), "chat", B_DOCUMENT_WINDOW, 0);
    window->AddChild(new rukcview(BRect(0, 0, 399, 299)));
    auto* input = dynamic_cast<BTextControl*>(window->FindView("input"));
    ASSERT_NE(input, nullptr);
    EXPECT_STREQ(input->Label(), " chat");
    EXPECT_EQ(input->TextView()->MaxBytes(), 200);
    EXPECT_EQ(input->Frame(), BRect(199, float(0.7 * 299 - 20), 399, float(0.7 * 299 - 1)));
    EXPECT_NE(window->FindView("ruk_stt"), nullptr);
    input->SetText(std::string(200, 'k').c_str());
    window->Show();

    ASSERT_EQ(input->Invoke(), B_OK);
    EXPECT_EQ(nextline(app.sb), "@" + std::string(200, 'k') + "\n");
    // The field is empty after Enter, and Enter on an empty field leaves no line.
    ASSERT_EQ(input->Invoke(), B_OK);
    EXPECT_EQ(nextline(app.sb), "");

    BMessenger(window).SendMessage(B_QUIT_REQUESTED);
}

// A block that the connection does not take is not lost without a word: the error line that
// the server prints for the same failure goes to standard output.
TEST(ChatLine, ABlockTheConnectionDoesNotTakeIsReported)
{
    quietclient app;
    char line[protocol::blocksize] = "@hello\n";
    testing::internal::CaptureStdout();
    const bool sent = app.send(line);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "error : BNetEndpoint : Send\n");
    EXPECT_FALSE(sent);
}

}  // namespace
