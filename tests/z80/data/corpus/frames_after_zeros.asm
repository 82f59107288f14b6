; Startrahmen hinter einer ungeraden Zahl von 00h-Bytes: der Monitor sucht
; sie Byte fuer Byte, jeder Rahmen beginnt ein Kommando.
        ORG 2000h
        RET
        DEFB 0
        DEFB 0,9,'X',0Dh
xcmd:   LD HL,1800h
        LD (HL),0
        RET
        DEFB 0,0,0
        DEFB 0,9,'Y',0Dh
ycmd:   RST 18h
        DEFM "Y-KOMMAND","O"+80h
        RET
        DEFB 0FFh,0
        DEFB 0,9,'Z',0Dh
zcmd:   LD A,'Z'
        RST 10h
        RET
        END
