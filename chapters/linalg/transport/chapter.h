#pragma once

namespace orvalto {

// Transport problems of up to 15 origins and 15 destinations, and round trips of up to 11 stations.
void run_transport_chapter();

}  // namespace orvalto
