// The reader process of Access files, beside the program in its folder. The
// program starts it for each reading (see exchange/accessfile.h), so that a
// damaged file that makes libmdb loop or crash ends only this process.
#include "exchange/accessfile.h"

int main(int argc, char **argv)
{
    return accessReaderMain(argc, argv);
}
