#pragma once
// Points every analytics collector and outside service the app calls at the local
// services, so a run on them sends nothing off the machine. The local services accept any
// hit under "/collect/<collector>" and give it back at "/_hits/<collector>".
#include <string>

namespace shell {

// `baseURL`: the services' scheme, host, port ("http://127.0.0.1:8080"), no trailing "/".
void pointCollectorsAt(const std::string& baseURL);

} // namespace shell
