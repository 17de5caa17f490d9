/*
 * Runs an httplib server on a thread of its own. The constructor binds the port before starting
 * that thread, so the port is known at once, and returns only when the server is running.
 */
#include "tests/net/TestServer.h"

#include <httplib.h>

#include <chrono>
#include <stdexcept>

TestServer::TestServer(const std::function<void(httplib::Server&)>& routes)
    : server_(std::make_unique<httplib::Server>()) {
    routes(*server_);
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("the test server could not bind a port on 127.0.0.1");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // stop() is ignored until the server runs
    while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

TestServer::~TestServer() { stop(); }

void TestServer::stop() {
    server_->stop();
    // After an explicit stop() the destructor calls it again; the thread is then no longer
    // joinable and the join is skipped.
    if (thread_.joinable()) thread_.join();
}

std::string TestServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}
