/*
 * Exercises HttpClient against a real server on 127.0.0.1. A test sets up a TestServer with fixed
 * routes, a MainQueue and a client that delivers into that queue; fetch() then sends one request
 * and pumps the queue until the callback has stored a response or its patience runs out. Transfers
 * finish away from the test thread, so nothing reaches a callback until the test pumps. The queue
 * is declared before the client and so outlives it, which the deliver function needs.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "tests/net/TestServer.h"

using namespace engine;
using namespace std::chrono_literals;

namespace {

/// Stands in for the main thread: results wait here until the test pumps them.
struct MainQueue {
    std::mutex m;
    std::vector<std::function<void()>> tasks;
    // The returned function holds a bare pointer to this queue, so the queue must outlive its
    // users. It takes the lock because the client may call it from another thread while the test
    // pumps.
    HttpClient::Deliver deliver() {
        return [this](std::function<void()> f) {
            std::lock_guard lock(m);
            tasks.push_back(std::move(f));
        };
    }
    void pump() {
        // The batch is swapped out under the lock and run after the lock is released. A task that
        // leads to another delivery would otherwise deadlock on the non-recursive mutex. Tasks
        // added meanwhile wait for the next pump.
        std::vector<std::function<void()>> now;
        {
            std::lock_guard lock(m);
            now.swap(tasks);
        }
        for (auto& f : now) f();
    }
};

// Turns the asynchronous send into a blocking call by pumping every 2 ms. An empty optional means
// no answer came within the patience, which is different from a response that carries an error.
// The default of 20 s lies well above the 5 s request timeout of get(), so the client's own
// timeout reports first.
std::optional<HttpResponse> fetch(HttpClient& client, MainQueue& main, HttpRequest request,
                                  std::chrono::seconds patience = 20s) {
    std::optional<HttpResponse> got;
    client.send(std::move(request), [&](const HttpResponse& r) { got = r; });
    const auto until = std::chrono::steady_clock::now() + patience;
    while (!got && std::chrono::steady_clock::now() < until) {
        main.pump();
        std::this_thread::sleep_for(2ms);
    }
    return got;
}

HttpRequest get(const std::string& url, double timeout = 5, std::size_t cap = 64 * 1024) {
    HttpRequest r;
    r.url = url;
    r.timeoutSeconds = timeout;
    r.maxBytes = cap;
    return r;
}

// TestServer cannot be copied and its thread captures `this`, so it is returned as a temporary
// that is built directly in the caller's variable.
TestServer serverWithRoutes() {
    return TestServer([](httplib::Server& s) {
        s.Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            // The route matches digits only, so stoi has a number to parse: /status/404 answers
            // 404 with the body "status 404".
            res.status = std::stoi(req.matches[1]);
            res.set_content("status " + std::string(req.matches[1]), "text/plain");
        });
        s.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_header_value("Content-Type") + "|" + req.get_header_value("X-Test") + "|" + req.body,
                            "text/plain");
        });
        s.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            // 10u << 20 is 10485760 bytes, far over the 65536 byte cap of get(). The length is
            // known here, so it goes out in the headers.
            res.set_content(std::string(10u << 20, 'x'), "text/plain");
        });
        s.Get("/exact", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(1000, 'y'), "text/plain");
        });
        s.Get("/chunked-big", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/plain", [](std::size_t, httplib::DataSink& sink) {
                const std::string piece(64 * 1024, 'z');
                // 160 pieces of 65536 bytes make the same 10485760 bytes as /big, but chunked
                // encoding announces no total, so the client has to count as it receives. A failed
                // write means the client has hung up, and the provider stops.
                for (int i = 0; i < 160; ++i)
                    if (!sink.write(piece.data(), piece.size())) return false;
                sink.done();
                return true;
            });
        });
        s.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
            // Three times the 0.5 s timeout that the /slow case gives its request.
            std::this_thread::sleep_for(1500ms);
            res.set_content("late", "text/plain");
        });
        s.Get("/cut", [](const httplib::Request&, httplib::Response& res) {
            // The headers promise 1000 bytes. The first call, at offset 0, sends 500; the next
            // comes with offset 500 and returns false, so the body ends short of its announced
            // length.
            res.set_content_provider(1000, "text/plain", [](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                if (offset > 0) return false;  // drop the connection half way
                const std::string half(500, 'c');
                sink.write(half.data(), half.size());
                return true;
            });
        });
        s.Get("/to-file", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("file:///etc/passwd"); });
        s.Get("/to-ftp", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("ftp://127.0.0.1/x"); });
        s.Get("/to-ok", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/status/200"); });
    });
}

}  // namespace

TEST(HttpClient, AllowsOnlyAbsoluteHttpAndHttpsAddresses) {
    // The scheme is matched in any case, and a path is optional.
    for (const char* ok : {"http://127.0.0.1:8080/x", "https://example.org", "HTTPS://example.org/a?b=c"})
        EXPECT_TRUE(HttpClient::isAllowedUrl(ok)) << ok;
    // Besides foreign schemes, the refused ones include addresses with no host, even when a port
    // or path follows, and ones holding a space or a line break.
    for (const char* bad : {"", "file:///etc/passwd", "ftp://example.org/", "example.org", "http://", "https:///x",
                            "http://:80/", "http://exa mple.org/", "javascript:alert(1)", "http://a/\n"})
        EXPECT_FALSE(HttpClient::isAllowedUrl(bad)) << bad;
}

TEST(HttpClient, AnswersArriveOnlyThroughTheMainQueue) {
    TestServer server = serverWithRoutes();
    MainQueue main;
    HttpClient client(main.deliver());
    bool called = false;
    // The loop below waits without pumping, so pending() has to fall to zero once the result is
    // handed over, not once the callback has run.
    client.send(get(server.url("/status/200")), [&](const HttpResponse&) { called = true; });
    while (client.pending() > 0) std::this_thread::sleep_for(1ms);
    // Leaves time for a wrongly direct callback to show itself before the check.
    std::this_thread::sleep_for(20ms);
    EXPECT_FALSE(called) << "the worker must not call back on its own thread";
    main.pump();
    EXPECT_TRUE(called);
}

TEST(HttpClient, StatusBodyAndTransportErrors) {
    TestServer server = serverWithRoutes();
    MainQueue main;
    HttpClient client(main.deliver());
    struct Case {
        std::string path;
        double timeout;
        std::size_t cap;
        long status;
        std::string body;
        bool transportError;
    };
    // An HTTP status such as 404 or 500 is a normal answer with an empty error; only a broken
    // transfer sets the error. Such a failure keeps the status already received (200 for /cut, 302
    // for a refused redirect, 0 for /slow, which sent no headers in time) and drops the partial
    // body.
    const std::vector<Case> cases = {
        {"/status/200", 5, 65536, 200, "status 200", false},
        {"/status/298", 5, 65536, 298, "status 298", false},
        {"/status/404", 5, 65536, 404, "status 404", false},
        {"/status/500", 5, 65536, 500, "status 500", false},
        {"/exact", 5, 1000, 200, std::string(1000, 'y'), false},  // exactly the cap is fine
        {"/big", 5, 65536, 200, "", true},                        // announced too large
        {"/chunked-big", 5, 65536, 200, "", true},                // too large with no length given
        {"/cut", 5, 65536, 200, "", true},
        {"/slow", 0.5, 65536, 0, "", true},
        {"/to-file", 5, 65536, 302, "", true},
        {"/to-ftp", 5, 65536, 302, "", true},
        {"/to-ok", 5, 65536, 200, "status 200", false},
    };
    // One client serves all the cases in turn, so a failed transfer must not spoil the one after
    // it.
    for (const auto& c : cases) {
        auto r = fetch(client, main, get(server.url(c.path), c.timeout, c.cap));
        ASSERT_TRUE(r) << c.path;
        EXPECT_EQ(r->status, c.status) << c.path;
        EXPECT_EQ(r->body, c.body) << c.path;
        EXPECT_EQ(!r->error.empty(), c.transportError) << c.path << ": " << r->error;
    }
    auto big = fetch(client, main, get(server.url("/big")));
    EXPECT_NE(big->error.find("larger than 65536"), std::string::npos) << big->error;
}

TEST(HttpClient, PostsTheBodyWithItsHeaders) {
    TestServer server = serverWithRoutes();
    MainQueue main;
    HttpClient client(main.deliver());
    HttpRequest r = get(server.url("/echo"));
    r.method = HttpRequest::Method::POST;
    // The body holds a non-ASCII letter, so the echo also shows that its bytes arrive unchanged.
    r.body = R"({"a":"ü"})";
    r.headers = {{"Content-Type", "application/json; charset=UTF-8"}, {"X-Test", "yes"}};
    auto got = fetch(client, main, r);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->body, std::string("application/json; charset=UTF-8|yes|") + R"({"a":"ü"})");
}

TEST(HttpClient, RefusedConnectionsAndForbiddenSchemesFailWithAText) {
    int deadPort;
    {
        // The server lives just long enough to be given a port. Once the block ends, nothing
        // listens there, and a connection to it is refused.
        TestServer gone([](httplib::Server&) {});
        deadPort = gone.port();
    }
    MainQueue main;
    HttpClient client(main.deliver());
    for (const std::string& url : {"http://127.0.0.1:" + std::to_string(deadPort) + "/", std::string("file:///etc/hostname"),
                                  std::string("gopher://127.0.0.1/")}) {
        auto r = fetch(client, main, get(url));
        ASSERT_TRUE(r) << url;
        // Status 0 stands for no HTTP answer at all, whether the connection was refused or the
        // scheme was turned down before any connection.
        EXPECT_EQ(r->status, 0) << url;
        EXPECT_FALSE(r->error.empty()) << url;
        EXPECT_TRUE(r->body.empty()) << url;
    }
}

// Without the HTTP library the game stays offline: each transfer fails with the reason,
// through the main queue as ever, and the log says so once.
TEST(HttpClient, WithoutItsLibraryEveryTransferFailsAndTheLogSaysWhyOnce) {
    TestServer server = serverWithRoutes();
    LogCapture log;
    MainQueue main;
    // The second argument replaces the library names to load with one that does not exist.
    HttpClient client(main.deliver(), {"libno-such-curl.so.4"});
    for (int i = 0; i < 2; ++i) {
        auto r = fetch(client, main, get(server.url("/status/200")));
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, 0);
        EXPECT_TRUE(r->body.empty());
        EXPECT_NE(r->error.find("libno-such-curl.so.4"), std::string::npos) << r->error;
    }
    EXPECT_EQ(log.lines(LogLevel::Error).size(), 1u);
}

TEST(HttpClient, GoingAwayMidTransferDoesNotWaitForTheAnswerAndDeliversNothing) {
    // These are written on the server's thread and read on the test's, hence atomics. They are
    // declared before the server, whose destructor joins its thread, so the handler cannot outlive
    // them.
    std::atomic<bool> release{false}, arrived{false}, answered{false};
    TestServer server([&](httplib::Server& s) {
        s.Get("/held", [&](const httplib::Request&, httplib::Response& res) {
            arrived = true;
            // Holds the answer until released, but for no more than 2000 x 10 ms = 20 s, so a
            // failing test still ends.
            for (int i = 0; i < 2000 && !release; ++i) std::this_thread::sleep_for(10ms);
            answered = true;
            res.set_content("late", "text/plain");
        });
    });
    MainQueue main;
    bool called = false;
    {
        HttpClient client(main.deliver());
        // The 60 s timeout is longer than the server's hold, so a timeout cannot be what ends the
        // transfer.
        client.send(get(server.url("/held"), 60), [&](const HttpResponse&) { called = true; });
        client.send(get(server.url("/held"), 60), [&](const HttpResponse&) { called = true; });
        while (!arrived) std::this_thread::sleep_for(1ms);
    }
    // The client is already destroyed here while the handler is still held. Had its destructor
    // waited for the answer, `answered` would be true by now.
    EXPECT_FALSE(answered) << "the client waited for the server before going";
    release = true;
    main.pump();
    EXPECT_FALSE(called);
}
