/*
 * Answers whether a system tray exists: the desktop's own answer until a test forces yes or no,
 * and the desktop's again after a reset.
 */
#include "base/systemtray.h"

#include <QSystemTrayIcon>

namespace seam {
namespace {
enum class Answer { Desktop, Yes, No };
Answer answer = Answer::Desktop;
}

bool systemTrayAvailable()
{
    if (answer == Answer::Desktop)
        return QSystemTrayIcon::isSystemTrayAvailable();
    return answer == Answer::Yes;
}

void setSystemTrayAvailable(bool available)
{
    answer = available ? Answer::Yes : Answer::No;
}

void resetSystemTrayAvailable()
{
    answer = Answer::Desktop;
}
}
