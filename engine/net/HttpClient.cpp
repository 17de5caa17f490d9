#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>

namespace engine {

namespace {

struct Sink {
    std::string body;
    std::size_t maxBytes = 0;
    bool tooLarge = false;
    const std::atomic<bool>* stopping = nullptr;
};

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

int progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Sink*>(user)->stopping->load() ? 1 : 0;
}

struct CurlGlobal {
    CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
    ~CurlGlobal() { curl_global_cleanup(); }
};

bool startsWithNoCase(std::string_view s, std::string_view prefix) {
    return s.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), s.begin(), [](char a, char b) {
               return a == std::tolower(static_cast<unsigned char>(b));
           });
}

}  // namespace

HttpClient::HttpClient(Deliver deliver) : deliver_(std::move(deliver)) {
    static CurlGlobal global;  // before any thread uses curl
    worker_ = std::thread([this] { run(); });
}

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
    if (host.empty() || host.front() == ':') return false;
    return std::none_of(url.begin(), url.end(), [](char c) {
        return static_cast<unsigned char>(c) <= 0x20 || static_cast<unsigned char>(c) >= 0x7f;
    });
}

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
    send(std::move(request), [p](const HttpResponse& r) mutable {
        *p.response = r;
        p.operation.complete(r.error);
    });
    return p;
}

std::size_t HttpClient::pending() const {
    std::lock_guard lock(mutex_);
    return queue_.size() + running_;
}

void HttpClient::run() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) return;
            job = std::move(queue_.front());
            queue_.pop_front();
            ++running_;
        }
        HttpResponse response = transfer(job.request);
        {
            std::lock_guard lock(mutex_);
            --running_;
            if (stopping_) return;
        }
        deliver_([done = std::move(job.done), response = std::move(response)] { done(response); });
    }
}

HttpResponse HttpClient::transfer(const HttpRequest& request) {
    HttpResponse response;
    if (!isAllowedUrl(request.url)) {
        response.error = "only http and https addresses are fetched";
        return response;
    }
    CURL* curl = curl_easy_init();
    if (!curl) {
        response.error = "the HTTP library could not start a transfer";
        return response;
    }
    Sink sink;
    sink.maxBytes = request.maxBytes;
    sink.stopping = &stopping_;
    char errorText[CURL_ERROR_SIZE] = {};
    curl_slist* headers = nullptr;
    for (const auto& [name, value] : request.headers) headers = curl_slist_append(headers, (name + ": " + value).c_str());

    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    if (request.timeoutSeconds > 0)
        curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeoutSeconds * 1000));
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBytes));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, writeBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &sink);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    if (request.method == HttpRequest::Method::POST) {
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.c_str());
    }

    const CURLcode code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
    if (code == CURLE_OK) {
        response.body = std::move(sink.body);
    } else if (sink.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        response.error = "the answer is larger than " + std::to_string(request.maxBytes) + " bytes";
    } else {
        response.error = errorText[0] ? errorText : curl_easy_strerror(code);
    }
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return response;
}

}  // namespace engine
