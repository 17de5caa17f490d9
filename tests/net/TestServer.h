#pragma once
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

/// An HTTP server on 127.0.0.1 at a port the system picks, answering on its own thread
/// with the routes `routes` sets up; stopped and joined when it goes.
class TestServer {
public:
    explicit TestServer(const std::function<void(httplib::Server&)>& routes);
    ~TestServer();
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    int port() const { return port_; }
    /// "http://127.0.0.1:<port>" + path.
    std::string url(const std::string& path) const;
    /// Stops answering: later connections are refused.
    void stop();

private:
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
};
