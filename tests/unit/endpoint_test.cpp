#include "net/NetEndpoint.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

// A listening endpoint on a free port, one raw socket connected to it, and the endpoint
// that accepted it.
struct Pair {
    BNetEndpoint listener;
    int raw = -1;
    std::unique_ptr<BNetEndpoint> served;

    Pair()
    {
        EXPECT_EQ(listener.Bind(0), B_OK);
        EXPECT_EQ(listener.Listen(5), B_OK);
        raw = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(uint16(listener.LocalPort()));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(connect(raw, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        served.reset(listener.Accept(2000));
        EXPECT_NE(served, nullptr);
        served->SetNonBlocking(true);
    }
    ~Pair()
    {
        if (raw >= 0)
            close(raw);
    }
};

std::vector<char> block_of(char fill)
{
    return std::vector<char>(256, fill);
}

// Whether the endpoint's socket has something to read (bytes, the end of the stream or a
// reset) within limit milliseconds.
bool arrived(const BNetEndpoint& endpoint, int limit = 2000)
{
    pollfd fd{endpoint.Socket(), POLLIN, 0};
    return poll(&fd, 1, limit) == 1;
}

// Whether the connection is reset or hung up in both ways within two seconds.
bool hungup(const BNetEndpoint& endpoint)
{
    pollfd fd{endpoint.Socket(), 0, 0};  // the error and the hang-up are always reported
    return poll(&fd, 1, 2000) == 1;
}

}  // namespace

TEST(Endpoint, CollectsPartialReadsIntoWholeBlocks)
{
    Pair pair;
    auto first = block_of('a');
    auto second = block_of('b');
    char got[256];

    ASSERT_EQ(write(pair.raw, first.data(), 100), 100);
    EXPECT_EQ(pair.served->Receive(got, 256), 0);
    ASSERT_EQ(write(pair.raw, first.data() + 100, 156), 156);
    // The rest of the first block and the whole second one in one write.
    ASSERT_EQ(write(pair.raw, second.data(), 256), 256);
    ASSERT_TRUE(arrived(*pair.served));
    ASSERT_EQ(pair.served->Receive(got, 256), 256);
    EXPECT_EQ(std::vector<char>(got, got + 256), first);
    ASSERT_EQ(pair.served->Receive(got, 256), 256);
    EXPECT_EQ(std::vector<char>(got, got + 256), second);
    EXPECT_EQ(pair.served->Receive(got, 256), 0);
}

TEST(Endpoint, APeerThatStopsReadingFillsABoundedBufferAndBlocksStayWhole)
{
    Pair pair;
    auto block = block_of('x');
    int accepted = 0;
    int refused = 0;
    for (int i = 0; i < 20000 && refused < 10; i++) {
        if (pair.served->Send(block.data(), 256) == 256)
            accepted++;
        else
            refused++;
    }
    EXPECT_EQ(refused, 10);
    EXPECT_LE(pair.served->Pending(), BNetEndpoint::outgoing_limit);

    // Once the peer reads again, everything accepted arrives, in whole blocks.
    shutdown(pair.raw, SHUT_WR);
    long total = 0;
    char chunk[65536];
    for (int idle = 0; idle < 200 && total < long(accepted) * 256;) {
        ssize_t n = recv(pair.raw, chunk, sizeof chunk, MSG_DONTWAIT);
        if (n > 0) {
            total += n;
            idle = 0;
        } else {
            char dummy[256];
            pair.served->Receive(dummy, 256);  // lets the endpoint push its buffer on
            snooze(5000);
            idle++;
        }
    }
    EXPECT_EQ(total, long(accepted) * 256);
}

TEST(Endpoint, APeerThatHungUpReadsAsNothingAndRefusesSends)
{
    Pair pair;
    close(pair.raw);
    pair.raw = -1;
    char got[256];
    ASSERT_TRUE(arrived(*pair.served)) << "the end of the stream never came";
    EXPECT_EQ(pair.served->Receive(got, 256), 0);
    EXPECT_TRUE(pair.served->IsLost());
    // The peer's system answers a block with a reset; a send after that is refused.
    auto block = block_of('q');
    bool refused = false;
    for (int i = 0; i < 10 && !refused; i++) {
        refused = pair.served->Send(block.data(), 256) < 0;
        if (!refused)
            hungup(*pair.served);
    }
    EXPECT_TRUE(refused);
}

// Receive gives 0 or less both while a block is still on its way and once the peer is
// gone; only IsLost() tells them apart. A block sent before the close still comes first.
TEST(Endpoint, IsLostOnlyOnceThePeerIsGone)
{
    struct row {
        const char* what;
        int sent;    // bytes the peer writes
        bool close;  // then closes
        bool reset;  // closing with a reset
        int blocks;  // whole blocks read
        bool lost;
    };
    const row rows[] = {
        {"half a block on its way", 128, false, false, 0, false},
        {"nothing yet", 0, false, false, 0, false},
        {"a block, then the end of the stream", 256, true, false, 1, true},
        {"half a block, then the end of the stream", 128, true, false, 0, true},
        {"a reset", 0, true, true, 0, true},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        Pair pair;
        auto block = block_of('r');
        ASSERT_EQ(write(pair.raw, block.data(), size_t(r.sent)), r.sent);
        if (r.reset) {
            linger hard{1, 0};
            setsockopt(pair.raw, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
        }
        if (r.close) {
            close(pair.raw);
            pair.raw = -1;
        }
        // What the peer sent is there at once on loopback; nothing else will come.
        EXPECT_EQ(arrived(*pair.served, r.sent > 0 || r.close ? 2000 : 0), r.sent > 0 || r.close);
        char got[256];
        int blocks = 0;
        for (int i = 0; i < 3; i++) {
            const int32 result = pair.served->Receive(got, 256);
            EXPECT_LE(result, 256);
            blocks += result == 256;
        }
        EXPECT_EQ(blocks, r.blocks);
        EXPECT_EQ(pair.served->IsLost(), r.lost);
    }
}

TEST(Endpoint, ABlockingReceiveEndsAtItsTimeout)
{
    Pair pair;
    pair.served->SetNonBlocking(false);
    pair.served->SetTimeout(50000);
    char got[256];
    EXPECT_EQ(pair.served->Receive(got, 256), B_TIMED_OUT);
}

TEST(Endpoint, AFailedConnectLeavesAnEndpointThatFailsAtOnce)
{
    BNetEndpoint probe;
    probe.Bind(0);
    const int port = probe.LocalPort();
    probe.Close();  // nothing listens on that port now

    BNetEndpoint client;
    EXPECT_EQ(client.InitCheck(), B_OK);
    EXPECT_NE(client.Connect("127.0.0.1", port), B_OK);
    char block[256] = {'J'};
    EXPECT_LT(client.Send(block, 256), 0);
    EXPECT_LT(client.Receive(block, 256), 0);
}

// A listener whose queue of unaccepted connections is full lets new ones hang: a connect
// with a short time-out returns, and a later call goes on with the same connection.
TEST(Endpoint, AConnectThatHangsReturnsAtItsTimeoutAndCanGoOn)
{
    BNetEndpoint listener;
    ASSERT_EQ(listener.Bind(0), B_OK);
    ASSERT_EQ(listener.Listen(0), B_OK);
    std::vector<std::unique_ptr<BNetEndpoint>> waiting;
    std::unique_ptr<BNetEndpoint> hanging;
    for (int i = 0; i < 8 && hanging == nullptr; i++) {
        auto client = std::make_unique<BNetEndpoint>();
        client->SetTimeout(100000);
        const status_t result = client->Connect("127.0.0.1", listener.LocalPort());
        if (result == B_TIMED_OUT)
            hanging = std::move(client);
        else
            waiting.push_back(std::move(client));
    }
    ASSERT_NE(hanging, nullptr) << "every connection was taken at once";

    std::vector<std::unique_ptr<BNetEndpoint>> served;
    status_t result = B_TIMED_OUT;
    for (int tries = 0; tries < 100 && result == B_TIMED_OUT; tries++) {
        while (BNetEndpoint* e = listener.Accept(0))
            served.emplace_back(e);
        result = hanging->Connect("127.0.0.1", listener.LocalPort());
    }
    EXPECT_EQ(result, B_OK) << "the connection never came through";
}

TEST(Endpoint, AListenerWhosePortIsTakenNeverAccepts)
{
    BNetEndpoint first;
    ASSERT_EQ(first.Bind(0), B_OK);
    ASSERT_EQ(first.Listen(5), B_OK);

    BNetEndpoint second;
    EXPECT_NE(second.Bind(first.LocalPort()), B_OK);
    EXPECT_NE(second.Listen(5), B_OK);
    const bigtime_t start = system_time();
    EXPECT_EQ(second.Accept(20), nullptr);
    EXPECT_GE(system_time() - start, 20000) << "Accept still waits out its time";
}

// Why a connection fails, and that the next call after a failure starts a new connection.
TEST(Endpoint, AFailedConnectSaysWhyAndTheNextOneStartsAnew)
{
    BNetEndpoint probe;
    ASSERT_EQ(probe.Bind(0), B_OK);
    const int port = probe.LocalPort();
    probe.Close();

    BNetEndpoint client;
    EXPECT_EQ(client.Connect("nosuch.invalid", port), B_NAME_NOT_FOUND);
    EXPECT_EQ(client.Connect("127.0.0.1", port), B_CONNECTION_REFUSED);
    EXPECT_EQ(client.Connect("::1", port), B_CONNECTION_REFUSED);

    BNetEndpoint listener;
    ASSERT_EQ(listener.Bind(port), B_OK);
    ASSERT_EQ(listener.Listen(5), B_OK);
    EXPECT_EQ(client.Connect("127.0.0.1", port), B_OK);
}

// One listener takes IPv4 and IPv6 peers; a name with both tries each address.
TEST(Endpoint, AListenerTakesIPv4AndIPv6Peers)
{
    BNetEndpoint listener;
    ASSERT_EQ(listener.Bind(0), B_OK);
    ASSERT_EQ(listener.Listen(5), B_OK);
    for (const char* host : {"127.0.0.1", "::1", "localhost"}) {
        SCOPED_TRACE(host);
        BNetEndpoint client;
        ASSERT_EQ(client.Connect(host, listener.LocalPort()), B_OK);
        std::unique_ptr<BNetEndpoint> served(listener.Accept(2000));
        ASSERT_NE(served, nullptr);
        char block[256] = {'J', 'x'};
        ASSERT_EQ(client.Send(block, 256), 256);
        served->SetTimeout(2'000'000);
        char got[256];
        ASSERT_EQ(served->Receive(got, 256), 256);
        EXPECT_EQ(got[1], 'x');
    }
}
