// SPDX-License-Identifier: MIT
#include "shell/startup.h"

#include "platform/application.h"

int main(int argc, char **argv)
{
    arkelo::Application app(argc, argv);
    arkelo::createForms();
    return app.exec();
}
