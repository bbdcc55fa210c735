#pragma once

#include <QApplication>
#include <QTimer>

#include <functional>

/// Answers the next modal dialog of type `Dialog` with `answer` once it shows.
template <class Dialog>
void answerNextModal(std::function<void(Dialog &)> answer)
{
    auto *poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, answer] {
        if (auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget())) {
            poll->stop();
            poll->deleteLater();
            answer(*dialog);
        }
    });
    poll->start(20);
}
