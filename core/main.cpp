/*
 * Creates the application, runs its loop until it returns, then shuts it down.
 */
#include "core/Application.h"

int main(int, char**) {
    CApplication application;
    application.Run();
    application.Shutdown();
    return 0;
}
