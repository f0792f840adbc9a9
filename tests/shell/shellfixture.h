#pragma once

#include "data/database.h"
#include "data/settings.h"
#include "tempfolder.h"

#include <QStringList>

// Kind database files with batch tables for the shell's tests.
inline bool makeKindDb(const TempProgram &t, const QString &file, const QStringList &tables)
{
    Database db;
    if (!db.create(t.folder.databaseFile(file)))
        return false;
    for (const QString &table : tables)
        if (!db.exec(QStringLiteral("CREATE TABLE ") + quoteIdent(table) + QStringLiteral(" (xh TEXT, xm TEXT)")))
            return false;
    return true;
}

inline void writeDefault(const TempProgram &t, const QString &defaultDB, const QString &defaultTB)
{
    writeIni(t.folder, wzdIni(), QStringLiteral("Default"), QStringLiteral("DefaultDB"), defaultDB);
    writeIni(t.folder, wzdIni(), QStringLiteral("Default"), QStringLiteral("DefaultTB"), defaultTB);
}

#include "shell/mdiform1.h"

#include <QCoreApplication>
#include <QEvent>

// Closes every open entry workspace and lets Qt delete it.
inline void closeWorkspaces()
{
    while (MDIForm1 *w = MDIForm1::find())
        if (!w->close())
            break;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

#include <QApplication>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <memory>

// Runs each step on the next modal window that opens (polling the event loop).
inline void onModals(QList<std::function<void(QWidget *)>> steps)
{
    auto *timer = new QTimer;
    auto pending = std::make_shared<QList<std::function<void(QWidget *)>>>(std::move(steps));
    auto lastSeen = std::make_shared<QPointer<QWidget>>();
    QObject::connect(timer, &QTimer::timeout, timer, [timer, pending, lastSeen] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || modal == *lastSeen)
            return;
        *lastSeen = modal;
        auto step = pending->takeFirst();
        if (pending->isEmpty())
            timer->deleteLater();
        step(modal);
    });
    timer->start(10);
}

