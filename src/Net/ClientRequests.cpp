// The request catalogue of Client: one builder per request the program sends.
#include "Net/Client.h"

void Client::request_sync() { send("/users/sync", kHttpGet, nullptr); }
void Client::request_tasks_index() { send("/tasks", kHttpGet, nullptr); }
