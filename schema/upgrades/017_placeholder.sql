/*
 * Schema version 17 changes nothing here: the number belongs to a change made
 * alongside column groups (018), whose own step takes the place of this file.
 */
