/*
 * Carries out HTTP transfers one at a time on a worker thread, through libcurl functions looked up
 * at run time. send queues a job under the mutex and wakes run, which takes it, lets transfer do
 * the work without the lock, and hands deliver_ a task holding the answer. Failures travel the
 * same path as text in the response's error. Shutdown hangs on stopping_, which is read by the
 * wait in run, by the check before delivery and by curl's progress callback.
 */
#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/core/SharedLibrary.h"

namespace engine {

// The pointers take their types from curl's own declarations, so calls are checked at compile
// time, yet decltype creates no link dependency. A table that load returns has every pointer set.
struct HttpClient::Curl {
    decltype(&curl_global_init) globalInit = nullptr;
    decltype(&curl_easy_init) easyInit = nullptr;
    decltype(&curl_easy_setopt) easySetopt = nullptr;
    decltype(&curl_easy_perform) easyPerform = nullptr;
    decltype(&curl_easy_getinfo) easyGetinfo = nullptr;
    decltype(&curl_easy_strerror) easyStrerror = nullptr;
    decltype(&curl_easy_cleanup) easyCleanup = nullptr;
    decltype(&curl_slist_append) slistAppend = nullptr;
    decltype(&curl_slist_free_all) slistFreeAll = nullptr;

    /// Null, with the reason in `error`, when no library loads or one lacks a function.
    static std::unique_ptr<Curl> load(const std::vector<std::string>& libraries, std::string& error) {
        auto lib = SharedLibrary::open(libraries);
        auto c = std::make_unique<Curl>();
        // The chain stops at the first name that does not resolve, so the error is read right
        // after the failure it describes.
        const bool all = lib.resolve(c->globalInit, "curl_global_init") && lib.resolve(c->easyInit, "curl_easy_init") &&
                         lib.resolve(c->easySetopt, "curl_easy_setopt") && lib.resolve(c->easyPerform, "curl_easy_perform") &&
                         lib.resolve(c->easyGetinfo, "curl_easy_getinfo") &&
                         lib.resolve(c->easyStrerror, "curl_easy_strerror") &&
                         lib.resolve(c->easyCleanup, "curl_easy_cleanup") && lib.resolve(c->slistAppend, "curl_slist_append") &&
                         lib.resolve(c->slistFreeAll, "curl_slist_free_all");
        if (!all) {
            error = lib.error();
            return nullptr;
        }
        // Once for the process, before its first transfer; the library stays loaded to the end.
        static std::once_flag started;
        // The flag is shared by all clients, whose workers could otherwise run the global setup at
        // the same time.
        std::call_once(started, [&] { c->globalInit(CURL_GLOBAL_DEFAULT); });
        return c;
    }
};

namespace {

// Shared between transfer and the curl callbacks. It sits on transfer's stack and outlives the
// curl handle that points to it.
struct Sink {
    std::string body;
    std::size_t maxBytes = 0;
    bool tooLarge = false;
    const std::atomic<bool>* stopping = nullptr;
};

// Called for each piece of the body. The limit is tested before appending, so the body never
// outgrows it: with a limit of 65536 and 65000 bytes stored, 536 more fit and 537 do not.
std::size_t writeBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto& sink = *static_cast<Sink*>(user);
    const std::size_t n = size * count;
    if (sink.body.size() + n > sink.maxBytes) {
        sink.tooLarge = true;
        return 0;  // ends the transfer with CURLE_WRITE_ERROR
    }
    sink.body.append(data, n);
    return n;
}

// A nonzero return aborts the transfer. curl also calls this while no data arrives, so a silent
// server does not hold up shutdown until the timeout.
int progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Sink*>(user)->stopping->load() ? 1 : 0;
}

// Only `s` is lowered, so `prefix` must be given in lower case. The size test keeps std::equal
// from reading past the end of `s`.
bool startsWithNoCase(std::string_view s, std::string_view prefix) {
    return s.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), s.begin(), [](char a, char b) {
               return a == std::tolower(static_cast<unsigned char>(b));
           });
}

}  // namespace

HttpClient::HttpClient(Deliver deliver, std::vector<std::string> libraries)
    : deliver_(std::move(deliver)), libraries_(std::move(libraries)) {
    // Started in the body, once every member that run uses has been constructed.
    worker_ = std::thread([this] { run(); });
}

// The flag is set under the mutex so the worker cannot test its wait condition, miss the change
// and sleep through the notify. Queued jobs are dropped without their `done`. The join comes after
// the lock is released because the worker needs the mutex to get out.
HttpClient::~HttpClient() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    worker_.join();
}

bool HttpClient::isAllowedUrl(std::string_view url) {
    std::string_view rest;
    if (startsWithNoCase(url, "http://")) rest = url.substr(7);
    else if (startsWithNoCase(url, "https://")) rest = url.substr(8);
    else return false;
    const auto hostEnd = rest.find_first_of("/?#");
    const auto host = rest.substr(0, hostEnd);
    // A rest such as ":80/x" has a port but no host.
    if (host.empty() || host.front() == ':') return false;
    // Refuses spaces, control characters and bytes outside ASCII; they must arrive
    // percent-encoded.
    return std::none_of(url.begin(), url.end(), [](char c) {
        return static_cast<unsigned char>(c) <= 0x20 || static_cast<unsigned char>(c) >= 0x7f;
    });
}

// Once the client is stopping, the job is dropped and `done` is never called.
void HttpClient::send(HttpRequest request, Done done) {
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        queue_.push_back(Job{std::move(request), std::move(done)});
    }
    wake_.notify_one();
}

HttpClient::Pending HttpClient::send(HttpRequest request) {
    Pending p{AsyncOperation{}, std::make_shared<HttpResponse>()};
    // The task keeps its own reference to the response, so the caller may let go of its Pending.
    // The response is filled before complete, so whoever waits on the operation finds it ready.
    send(std::move(request), [p](const HttpResponse& r) mutable {
        *p.response = r;
        p.operation.complete(r.error);
    });
    return p;
}

// A finished transfer leaves this count before its result is delivered, so 0 does not mean that
// every `done` has run.
std::size_t HttpClient::pending() const {
    std::lock_guard lock(mutex_);
    return queue_.size() + running_;
}

void HttpClient::run() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            // The condition also catches jobs queued before the wait began and wake-ups without a
            // cause.
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) return;
            job = std::move(queue_.front());
            queue_.pop_front();
            ++running_;
        }
        // Runs without the lock, so send and pending do not block on the network.
        HttpResponse response = transfer(job.request);
        {
            std::lock_guard lock(mutex_);
            --running_;
            if (stopping_) return;
        }
        // Also outside the lock, so a deliver_ that calls back into this client cannot deadlock.
        deliver_([done = std::move(job.done), response = std::move(response)] { done(response); });
    }
}

HttpResponse HttpClient::transfer(const HttpRequest& request) {
    HttpResponse response;
    if (!isAllowedUrl(request.url)) {
        response.error = "only http and https addresses are fetched";
        return response;
    }
    // loadError_ remembers a failed load, so later transfers fail at once without trying or
    // logging again.
    if (!curl_ && loadError_.empty()) {
        curl_ = Curl::load(libraries_, loadError_);
        if (!curl_) Log::error("the HTTP library cannot be loaded (" + loadError_ + "); the game stays offline");
    }
    if (!curl_) {
        response.error = "the HTTP library cannot be loaded (" + loadError_ + ")";
        return response;
    }
    const Curl& c = *curl_;
    CURL* curl = c.easyInit();
    if (!curl) {
        response.error = "the HTTP library could not start a transfer";
        return response;
    }
    Sink sink;
    sink.maxBytes = request.maxBytes;
    sink.stopping = &stopping_;
    char errorText[CURL_ERROR_SIZE] = {};
    curl_slist* headers = nullptr;
    // curl copies each string, so the temporary may go. With no headers the list stays null, which
    // adds none.
    for (const auto& [name, value] : request.headers) headers = c.slistAppend(headers, (name + ": " + value).c_str());

    c.easySetopt(curl, CURLOPT_URL, request.url.c_str());
    c.easySetopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // isAllowedUrl sees only the first address; this keeps redirects to the same two protocols.
    c.easySetopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    c.easySetopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    c.easySetopt(curl, CURLOPT_MAXREDIRS, 5L);
    c.easySetopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    c.easySetopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    // Keeps curl from using signals for timeouts, which does not suit a process with several
    // threads.
    c.easySetopt(curl, CURLOPT_NOSIGNAL, 1L);
    // 2.5 seconds become 2500 ms. Zero or less leaves curl's default, no limit.
    if (request.timeoutSeconds > 0)
        c.easySetopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeoutSeconds * 1000));
    // Ends the transfer early when the server announces its size; writeBody catches the rest.
    c.easySetopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBytes));
    c.easySetopt(curl, CURLOPT_WRITEFUNCTION, writeBody);
    c.easySetopt(curl, CURLOPT_WRITEDATA, &sink);
    // Without this curl would not call the progress function.
    c.easySetopt(curl, CURLOPT_NOPROGRESS, 0L);
    c.easySetopt(curl, CURLOPT_XFERINFOFUNCTION, progress);
    c.easySetopt(curl, CURLOPT_XFERINFODATA, &sink);
    c.easySetopt(curl, CURLOPT_ERRORBUFFER, errorText);
    c.easySetopt(curl, CURLOPT_HTTPHEADER, headers);
    if (request.method == HttpRequest::Method::POST) {
        // The explicit size lets the body contain zero bytes. curl does not copy the body, so
        // `request` must stay unchanged until the transfer ends.
        c.easySetopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        c.easySetopt(curl, CURLOPT_POSTFIELDS, request.body.c_str());
    }

    const CURLcode code = c.easyPerform(curl);
    c.easyGetinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
    // An answer such as 404 also counts as success here: it keeps its body and status and has no
    // error.
    if (code == CURLE_OK) {
        response.body = std::move(sink.body);
    } else if (sink.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        response.error = "the answer is larger than " + std::to_string(request.maxBytes) + " bytes";
    } else {
        response.error = errorText[0] ? errorText : c.easyStrerror(code);
    }
    // curl uses this list without copying it, so it is freed only after the transfer.
    c.slistFreeAll(headers);
    c.easyCleanup(curl);
    return response;
}

}  // namespace engine
