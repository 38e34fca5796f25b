#pragma once
// The HTTP library's server, request and response as the services' headers name them (their
// sources include the library itself).
namespace httplib {
class Server;
struct Request;
struct Response;
} // namespace httplib
