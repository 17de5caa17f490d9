#pragma once
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/AsyncOperation.h"

namespace engine {

/// One HTTP transfer: a GET, or a POST of `body`.
struct HttpRequest {
    enum class Method { GET, POST };
    Method method = Method::GET;
    std::string url;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
    /// The whole transfer, redirects included, must end within this many seconds.
    double timeoutSeconds = 30;
    /// A body larger than this ends the transfer as failed.
    std::size_t maxBytes = 64 * 1024;
};

/// What a transfer ended with. `error` is the transport's text ("" when the server
/// answered in full); a failed transfer keeps no body.
struct HttpResponse {
    long status = 0;
    std::string body;
    std::string error;
};

/// libcurl's library, in order of preference: loaded by the worker before its first transfer
/// rather than linked, since it brings about twenty libraries the first frame does not need.
inline const std::vector<std::string> kHttpLibraries = {"libcurl.so.4", "libcurl-gnutls.so.4"};

/// HTTP over libcurl on one worker thread, so frames never wait on the network. Only
/// http and https are spoken, redirects included, and certificates are verified. Each
/// result is handed to `deliver` (the main thread's queue) as a task to run there. The
/// worker is stopped and joined when the client goes; transfers still running are
/// abandoned and their results never delivered. When no library of `libraries` loads, an
/// error is logged once and every transfer fails with it: the game goes on offline.
class HttpClient {
public:
    using Deliver = std::function<void(std::function<void()>)>;
    using Done = std::function<void(const HttpResponse&)>;

    explicit HttpClient(Deliver deliver, std::vector<std::string> libraries = kHttpLibraries);
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    /// An absolute http:// or https:// address with a host.
    static bool isAllowedUrl(std::string_view url);

    /// Queues the transfer; `done` runs through `deliver` when it ends. An address that is
    /// not allowed fails without touching the network (still delivered, never inline).
    void send(HttpRequest request, Done done);

    /// The same, as an operation a task can wait for; the response is filled in by the time
    /// the operation completes.
    struct Pending {
        AsyncOperation operation;
        std::shared_ptr<HttpResponse> response;
    };
    Pending send(HttpRequest request);

    /// Transfers queued or running.
    std::size_t pending() const;

private:
    struct Job {
        HttpRequest request;
        Done done;
    };
    /// libcurl's functions, found once the library is loaded.
    struct Curl;
    void run();
    HttpResponse transfer(const HttpRequest& request);

    Deliver deliver_;
    std::vector<std::string> libraries_;
    // Loaded and used by the worker alone.
    std::unique_ptr<Curl> curl_;
    std::string loadError_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> queue_;
    std::size_t running_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread worker_;
};

}  // namespace engine
