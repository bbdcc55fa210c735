/*
 * Schema version 22: no change of its own; a later step builds on it.
 */
