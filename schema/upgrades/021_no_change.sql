/*
 * Schema version 21: no change of its own; a later step builds on it.
 */
