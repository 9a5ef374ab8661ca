// A library without the exports of the OPC UA scan library, for tests.
extern "C" __attribute__((visibility("default"))) int opcua_something_else(void) { return 0; }
