/*
 * Schema version 19: reserved for a change made alongside version 20; its own
 * step takes the place of this file.
 */
