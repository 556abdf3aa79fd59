#include "platform/engine.h"
int main() {
    platform::Engine engine;
    engine.RunFrames(1);
    return 0;
}
