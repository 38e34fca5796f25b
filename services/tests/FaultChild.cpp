// A process of its own for the user-data fault tests, started by them (forking the test
// process would start threads in the child of a process that has some, which the thread
// sanitizer refuses):
//   services_fault_child reorder <state>      stops itself in the middle of a saved-list reorder
//   services_fault_child unprivileged <state> starts as an unprivileged user (when root)
// Exit codes: 0 as expected, 9 stopped at the fault point, others name what went wrong.
#include <unistd.h>

#include <atomic>
#include <iostream>
#include <string>

#include <httplib.h>

#include "platform/json/Decoder.hpp"
#include "services/src/Services.hpp"

namespace {

const std::string kViewer = "a1b2c3d4e5f60718293a4b5c6d7e8f90";
const std::string kWho = "UID=" + kViewer + "&source=tovix";

int reorder(const std::string& state) {
    std::atomic<int> armed = 0;
    services::Options o;
    o.stateDir = state;
    // The second renumbering step: some positions are written, others not yet.
    o.faultPoint = [&armed](const char* name) {
        if (std::string(name) == "saved.reorder" && armed > 0 && ++armed == 3)
            ::_exit(9);
    };
    services::Services services(o);
    std::string error;
    if (!services.start(&error)) {
        std::cerr << error << "\n";
        return 1;
    }
    httplib::Client client("127.0.0.1", services.port());
    auto token = client.Get("/userdata/v2/token?" + kWho);
    auto parsed = platform::json::parseAnyValue(token ? token->body : std::string());
    if (!parsed || !parsed.value().mapPtr())
        return 2;
    auto auth = (*parsed.value().mapPtr())["auth"].mapPtr();
    if (!auth || !auth->find("access_token"))
        return 2;
    httplib::Headers bearer{
        {"Authorization", "Bearer " + auth->find("access_token")->asString().value_or("")}};
    for (const char* hn : {"LIVE1", "LIVE2", "LIVE3"}) {
        auto res = client.Patch(std::string("/userdata/v2/saved/livestreams/video/") + hn + "?" + kWho,
                                bearer, "", "application/json");
        if (!res || res->status != 200)
            return 4;
    }
    armed = 1;
    client.Patch("/userdata/v2/saved/livestreams/video/LIVE4?" + kWho + "&order=2", bearer, "",
                 "application/json");
    return 5;
}

// Permissions do not hold the super-user back: as root, the start runs as nobody.
int unprivileged(const std::string& state) {
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
        return 3;
    services::Options o;
    o.stateDir = state;
    services::Services services(o);
    std::string error;
    if (services.start(&error))
        return 1;
    std::cout << error << "\n";
    return error.empty() ? 2 : 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3)
        return 64;
    const std::string mode = argv[1];
    if (mode == "reorder")
        return reorder(argv[2]);
    if (mode == "unprivileged")
        return unprivileged(argv[2]);
    return 64;
}
