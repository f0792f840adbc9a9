#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// File and folder names matched without regard to letter case (the memo
// writer spells ".CG", files from elsewhere may say ".cg").
//
// A name that exists as spelt is found by one look at it. Only a name that
// does not makes its folder listed, and a CaseNames value keeps each listing
// it made: an operation that looks up many names in one folder (a hand-in, an
// import, a print run) lists the folder once, not once per name. What the
// operation itself adds to or removes from a folder it tells the value
// (added, removed), so the listings it keeps stay true; changes made by
// others while it runs are not seen.
//
// Listings also outlive the operation: the next operation (the next save of
// an entry window, say) uses a kept listing again as long as the folder's
// stamp (its identity and change time, taken before it was listed and again
// after each change told) is what it was, and lists the folder anew when
// anything else changed it. A change by another program within the same tick
// of the file system's clock as one of ours can go unseen until the folder
// changes again; a name seen that is no longer there is never given out (each
// match is looked at).
class CaseNames
{
public:
    enum class Want { Any, File, Folder };

    // Starts an operation: a kept listing is checked against its folder's
    // stamp once in each operation, and listings() counts from zero again.
    void beginOperation();

    // The entry of the folder whose name equals name without regard to case
    // (the name as spelt first), of the kind wanted; empty when there is none.
    QString entry(const QString &folder, const QString &name, Want want = Want::Any);

    // An existing file whose path equals the path without regard to case (its
    // folders included). With no such file: the path inside the folder that
    // exists without regard to case, or the path as given.
    QString findFile(const QString &path);

    // The folder path with every folder that does not exist as spelt replaced
    // by one that does without regard to case; the path as given when none.
    QString findFolder(const QString &path);

    // An entry this operation made (its parent folders that it made with it
    // included) or removed.
    void added(const QString &path);
    void removed(const QString &path);

    // How many folders this value has listed in this operation.
    int listings() const { return m_listings; }
    // How many folders have been listed on this thread, in every operation.
    static qint64 threadListings();

private:
    // The names of a folder by their case-folded form.
    using Listing = QHash<QString, QStringList>;
    struct Stamp
    {
        bool exists = false;
        qint64 dev = 0, ino = 0, mtimeSec = 0, mtimeNsec = 0, ctimeSec = 0, ctimeNsec = 0;
        bool operator==(const Stamp &) const = default;
    };
    struct Folder
    {
        Listing names;
        Stamp stamp;
        quint64 checkedIn = 0;   // the operation that last found the stamp unchanged
    };
    static Stamp stampOf(const QString &folder);
    const Listing &listing(const QString &folder);
    void restamp(const QString &folder);

    QHash<QString, Folder> m_folders;   // by cleaned folder path
    quint64 m_operation = 1;
    int m_listings = 0;
};

// Keeps one CaseNames for the lookups of the functions below made on this
// thread while it lives. An operation opens one at its start; a scope opened
// inside another shares the outer one's names. The outermost scopes of a
// thread share its kept names, each one as a new operation.
class CaseNamesScope
{
public:
    CaseNamesScope();
    ~CaseNamesScope();
    CaseNamesScope(const CaseNamesScope &) = delete;
    CaseNamesScope &operator=(const CaseNamesScope &) = delete;

    CaseNames &names() { return *m_names; }
    // The names of the scope open on this thread, or null.
    static CaseNames *current();

private:
    CaseNames *m_names = nullptr;
    bool m_outermost = false;
};

// The lookups of CaseNames through the names of the open scope; with none
// open, each call is an operation of its own on the thread's kept names.
QString entryIgnoringCase(const QString &folder, const QString &name);
QString findFileIgnoringCase(const QString &path);
QString findFolderIgnoringCase(const QString &path);

// Whether a name as the file system holds it is valid text in the file-name
// encoding: read as text and written back, it gives the same bytes. Names
// that are not (a byte 0xff, a cut UTF-8 sequence) all read alike and would
// name another file.
bool nameIsText(const QByteArray &raw);

// Tells the open scope, if any, of an entry made or removed.
void noteEntryAdded(const QString &path);
void noteEntryRemoved(const QString &path);
