#pragma once

// Waits for what is already under way to finish, instead of a fixed sleep: every job
// handed to the database thread before the call has run, and the events those jobs posted
// back (the coroutines they resume, and the jobs those start, a few hops deep) are
// delivered. A test that checks that an action had no effect calls it, then looks.
void settle();
