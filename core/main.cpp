#include "core/Application.h"

int main(int, char**) {
    CApplication application;
    while (application.RunFrame()) {
    }
    application.Shutdown();
    return 0;
}
