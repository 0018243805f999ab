#pragma once

// The texts of Qt's standard buttons (the message boxes' Yes, No, OK and
// Cancel, the input box's OK and Cancel): Swedish while on, Qt's own
// English texts while off. Qt's Swedish catalogue has none for them.
void SetSwedishStandardButtons(bool on);
