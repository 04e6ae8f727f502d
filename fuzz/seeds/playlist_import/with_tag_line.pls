[playlist]
#EXT-X-VERSION:3
File1=http://one.test/a
Title1=One
NumberOfEntries=1
