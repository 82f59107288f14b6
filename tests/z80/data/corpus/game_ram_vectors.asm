; Ein Spiel, dessen Interrupttabelle im RAM liegt: das Programm setzt I auf
; die Seite 19h und schreibt die Adresse seiner Interruptroutine hinein.
; Die Interruptroutine treibt das ganze Spiel; die Hauptschleife wartet nur.
        ORG 3800h
        JP start
        DEFB 0,9,'R',0Dh
start:  DI
        LD SP,1856h
        LD A,19h
        LD I,A
        LD HL,frame
        LD (1900h),HL
        IM 2
        XOR A
        OUT (00h),A
        LD A,0A7h
        OUT (00h),A
        LD A,40h
        OUT (00h),A
        EI
idle:   HALT
        LD A,(over)
        OR A
        JR Z,idle
        RST 18h
        DEFM "END","E"+80h
        RET
over:   DEFB 0
shape:  DEFB 18h,3Ch,7Eh,0FFh,0DBh,0FFh,24h,66h
        DEFM "PUNKTE "
        DEFB 0
frame:  PUSH AF
        PUSH HL
        PUSH DE
        CALL movebug
        CALL drawbug
        POP DE
        POP HL
        POP AF
        EI
        RETI
movebug:
        LD HL,(bugpos)
        INC HL
        LD A,H
        CP 18h
        JR C,mb1
        LD HL,1000h
        LD A,1
        LD (over),A
mb1:    LD (bugpos),HL
        RET
drawbug:
        LD HL,(bugpos)
        LD DE,shape
        LD A,(DE)
        LD (HL),A
        RET
bugpos: DEFW 1000h
        END
