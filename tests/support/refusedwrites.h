#pragma once

#include <QFile>
#include <QString>

#include <csignal>

#include <sys/resource.h>
#include <unistd.h>

// While it lives, a folder and a file in it are read-only. Root, whom file
// permissions do not stop, is stopped by a file size limit of 0 instead: every
// write into a file then fails (and the signal that would end the process is
// ignored).
class RefusedWrites
{
public:
    RefusedWrites(QString folder, QString file)
        : m_folder(std::move(folder)), m_file(std::move(file))
    {
        m_folderPermissions = QFile::permissions(m_folder);
        m_filePermissions = QFile::permissions(m_file);
        QFile::setPermissions(m_file, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        QFile::setPermissions(m_folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup
                                            | QFile::ReadOther | QFile::ExeOther);
        if (::geteuid() == 0) {
            m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
            ::getrlimit(RLIMIT_FSIZE, &m_limit);
            struct rlimit none = m_limit;
            none.rlim_cur = 0;
            ::setrlimit(RLIMIT_FSIZE, &none);
            m_limited = true;
        }
    }
    ~RefusedWrites()
    {
        if (m_limited) {
            ::setrlimit(RLIMIT_FSIZE, &m_limit);
            std::signal(SIGXFSZ, m_previousHandler);
        }
        QFile::setPermissions(m_folder, m_folderPermissions);
        QFile::setPermissions(m_file, m_filePermissions);
    }
    RefusedWrites(const RefusedWrites &) = delete;
    RefusedWrites &operator=(const RefusedWrites &) = delete;

private:
    QString m_folder;
    QString m_file;
    QFile::Permissions m_folderPermissions;
    QFile::Permissions m_filePermissions;
    struct rlimit m_limit {};
    void (*m_previousHandler)(int) = SIG_DFL;
    bool m_limited = false;
};
