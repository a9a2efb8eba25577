/*
 * Holds the one current host activity, which it owns, and a first-in, first-out queue that carries
 * the host's messages to the game.
 */
#include "host/HostActivity.h"

namespace {
std::unique_ptr<HostActivity> g_current;
std::vector<HostMessage> g_queue;
}  // namespace

HostActivity* HostActivity::Current() { return g_current.get(); }

void HostActivity::SetCurrent(std::unique_ptr<HostActivity> activity) { g_current = std::move(activity); }

void HostActivity::Send(const std::string& message, const std::string& arg) { HostMessages::Post({message, arg}); }

namespace HostMessages {
void Post(HostMessage message) { g_queue.push_back(std::move(message)); }

std::vector<HostMessage> TakeAll() {
    std::vector<HostMessage> out;
    // Swapping empties the queue before delivery, so a handler can post without changing the list
    // being walked.
    out.swap(g_queue);
    return out;
}

size_t Pending() { return g_queue.size(); }

void Clear() { g_queue.clear(); }
}  // namespace HostMessages
