#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// A folder's stamp: its identity and the times of its last change.
struct FolderStamp
{
    bool exists = false;
    qint64 dev = 0, ino = 0, mtimeSec = 0, mtimeNsec = 0, ctimeSec = 0, ctimeNsec = 0;
    bool operator==(const FolderStamp &) const = default;
};

// The step of the file system's time stamps as one stamp shows it, in
// nanoseconds: a stamp of whole seconds is taken to step by two seconds (FAT
// stamps in steps of two), any other by the largest power of ten that divides
// its nanoseconds (10 ms on exFAT, 100 ns on NTFS, a few nanoseconds where
// stamps have nanoseconds). A stamp that falls on a round time by chance
// shows a larger step than its file system has.
qint64 stampStep(const FolderStamp &stamp);

// Where kept listings take folders' stamps and the time from: the file
// system and the system clock, or a source a test puts in their place.
class FolderStampSource
{
public:
    virtual ~FolderStampSource() = default;
    virtual FolderStamp stamp(const QString &folder) const;
    // The time now, in nanoseconds since the epoch (the clock of file stamps).
    virtual qint64 now() const;
};

// Puts source in place for the kept listings of this thread (null: the file
// system and the system clock); returns the one that was in place.
const FolderStampSource *setFolderStampSource(const FolderStampSource *source);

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
// anything else changed it. A name seen that is no longer there is never
// given out (each match is looked at).
//
// A stamp tells changes apart only to the step of the file system's time
// stamps (a second or two on some): another program's change in the same
// step as the stamp taken leaves it as it was. So a listing whose folder
// changed within one step of the moment the listing was known true (listed,
// or stamped again after a change of ours) is not trusted at the next
// operation, which lists the folder again; once the clock has passed the
// step, a listing made then stays trusted until the folder changes. The step
// of a file system is the finest that its stamps have shown (see stampStep):
// two seconds where they hold whole seconds only, a few nanoseconds where
// they hold nanoseconds (such stamps are taken to change with every change).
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
    struct Folder
    {
        Listing names;
        FolderStamp stamp;
        qint64 trueAt = 0;       // when the names were last known true (ns since the epoch)
        quint64 checkedIn = 0;   // the operation that last found the stamp unchanged
    };
    // Notes the step that a stamp shows for its file system.
    void learnStep(const FolderStamp &stamp);
    bool racy(const Folder &f) const;
    const Listing &listing(const QString &folder);
    void restamp(const QString &folder);

    QHash<QString, Folder> m_folders;   // by cleaned folder path
    QHash<qint64, qint64> m_steps;      // the finest step seen, by file system (device)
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
