// How an adapter calls its ad network: a call that throws has failed, as if the network had answered so, because
// whoever asked waits for an answer (an offer's button for the end of a show, a load for its retry, a start for the
// next attempt).
#pragma once

#include <exception>
#include <string>

namespace Brackenhold::Ads {

template <class Call, class Failed>
void CallNetwork(Call&& call, Failed&& failed) {
  try {
    call();
  } catch (const std::exception& error) {
    failed(std::string(error.what()));
  }
}

}  // namespace Brackenhold::Ads
