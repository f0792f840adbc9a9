#pragma once

#include "entry/entrydescriptor.h"

// The academic master's entry window (kind 1, object name frmEditXS) is the
// engine driven by this descriptor alone: nothing in it is particular beyond
// the descriptor's tables.
const EntryDescriptor &xsDescriptor();
